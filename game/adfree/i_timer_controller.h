#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/adfree/date_time.h"
#include "game/adfree/i_callback_executor.h"
#include "game/adfree/i_time_provider.h"

namespace game {

class Timer;

/// Named wall-clock timers that survive restarts of the game.
class ITimerController {
public:
    virtual ~ITimerController() = default;
    /// Loads the stored timers: those already due complete at once, the others resume.
    virtual void LaunchService(std::function<void()> onComplete) = 0;
    /// Stores and starts a timer; an id already stored is refused with a log line.
    virtual void CreateTimer(const std::string& guid, DateTime targetDatetime) = 0;
    virtual void CompleteTimer(const std::string& guid) = 0;
    /// A running countdown has the id (stored but not relaunched does not count).
    virtual bool IsUnderTimer(const std::string& guid) const = 0;
    virtual Timer* GetTimer(const std::string& guid) const = 0;
    virtual void AddCallback(std::shared_ptr<ICallbackExecutor> callbackExecutor) = 0;
    virtual void RemoveCallback(const std::shared_ptr<ICallbackExecutor>& callbackExecutor) = 0;
    /// Ends every countdown and deletes the stored list.
    virtual void Clean() = 0;
    virtual ITimeProvider& TimeProvider() = 0;
    /// Ends every countdown; the stored list stays.
    virtual void CleanMono() = 0;
};

}  // namespace game
