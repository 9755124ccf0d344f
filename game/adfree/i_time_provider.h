#pragma once

#include <functional>

#include "engine/core/connection.h"
#include "game/adfree/date_time.h"

namespace game {

/// Where the timers read "now".
class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;
    /// The current UTC time; every update callback hears it first.
    virtual DateTime GetCurrentTime() = 0;
    /// `onUpdate` hears every GetCurrentTime until the connection ends.
    virtual engine::Connection AddUpdateCallback(std::function<void(DateTime)> onUpdate) = 0;
    /// The current time without telling anyone (a countdown checking itself).
    virtual DateTime PeekCurrentTime() const = 0;
};

}  // namespace game
