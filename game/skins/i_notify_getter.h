#pragma once

#include <functional>

#include "engine/core/notification.h"

namespace game {

/// Tells listeners whether something can be bought now, anywhere or on the page shown.
class INotifyGetter {
public:
    virtual ~INotifyGetter() = default;

    virtual engine::ListenerId AddNotifyObject(std::function<void(bool)> listener) = 0;
    virtual engine::ListenerId AddNotifyObjectPage(std::function<void(bool)> listener) = 0;
    virtual void RemoveNotifyObject(engine::ListenerId id) = 0;
    virtual void RemoveNotifyObjectPage(engine::ListenerId id) = 0;
};

}  // namespace game
