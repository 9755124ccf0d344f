#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/notification.h"

namespace game {

/// Experience: the percent (0 to 99) towards the next progression item, and the player level
/// that every 100 points raise. Amounts are used by their absolute value.
class IExp {
public:
    virtual ~IExp() = default;

    /// Adds experience; at 100 or more the level rises and experience restarts at 0.
    virtual void AddExp(std::int32_t count) = 0;
    /// Takes experience when there is enough; otherwise nothing.
    virtual void DecExp(std::int32_t count) = 0;
    /// Level + 1, experience 0.
    virtual void AddLevel() = 0;
    virtual std::int32_t GetExp() const = 0;
    virtual std::int32_t GetLevel() const = 0;
    /// Hears every change of experience; returns the id RemoveListener takes.
    virtual engine::ListenerId AddListener(std::function<void()> listener) = 0;
    virtual void RemoveListener(engine::ListenerId id) = 0;
};

}  // namespace game
