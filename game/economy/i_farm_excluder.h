#pragma once

#include <cstdint>
#include <functional>

namespace game {

/// A store whose gains can be undone: it reports its value before each gain, and takes a
/// reported value back.
class IFarmExcluder {
public:
    /// Hears (value before the gain, the store).
    using MemorizeListener_ = std::function<void(std::int32_t, IFarmExcluder*)>;

    virtual ~IFarmExcluder() = default;

    /// Replaces the listener that hears the value before each gain.
    virtual void MemorizeListener(MemorizeListener_ listener) = 0;
    /// Goes back to `value`, recorded before a gain.
    virtual void Return(std::int32_t value) = 0;
};

}  // namespace game
