#pragma once

#include <cstdint>
#include <string>

namespace game {

/// Listens to the timer with its id: its start, every second, and its completion.
class ICallbackExecutor {
public:
    virtual ~ICallbackExecutor() = default;
    virtual std::string GetTimerGuid() const = 0;
    virtual void ExecuteWhenComplete() = 0;
    virtual void ExecuteWhenStart() = 0;
    virtual void ExecuteWhenTick(std::int32_t remainSec) = 0;
};

}  // namespace game
