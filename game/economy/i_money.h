#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/notification.h"

namespace game {

/// The coin balance. Amounts are used by their absolute value.
class IMoney {
public:
    virtual ~IMoney() = default;

    /// Adds coins; the balance stops at the largest int rather than wrapping.
    virtual void AddMoney(std::int32_t count) = 0;
    /// Takes coins when the balance covers them; otherwise changes and reports nothing.
    virtual void DecMoney(std::int32_t count) = 0;
    /// The balance, never negative.
    virtual std::int32_t GetMoney() const = 0;
    /// Hears every change of the balance; returns the id RemoveListener takes.
    virtual engine::ListenerId AddListener(std::function<void()> listener) = 0;
    virtual void RemoveListener(engine::ListenerId id) = 0;
};

}  // namespace game
