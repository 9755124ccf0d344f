#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/routine.h"
#include "game/adfree/timer_data.h"

namespace game {

class ICallbackExecutor;
class ITimerController;

/// One running countdown, on its own scene object "Timer <id>": it tells its listeners each
/// second of real time (the game's time scale does not slow it) and ends with `OnEnd`.
///
/// Whenever someone reads the time provider, the countdown takes the remaining seconds from
/// it. It also checks itself against the calendar clock every second: a clock that jumped
/// (the device asleep, the date changed) takes the countdown with it, so a day that has gone
/// by ends the timer at the next tick rather than a day of play later.
class Timer : public engine::Component {
public:
    /// Subscribes to the controller's time provider; `callbackExecutor` may be empty.
    void Construct(ITimerController* timerController, TimerData timerData,
                   std::shared_ptr<ICallbackExecutor> callbackExecutor,
                   std::function<void(const std::string&)> onEnd);
    void AddCallbackExecutor(std::shared_ptr<ICallbackExecutor> callbackExecutor);
    void RemoveCallbackExecutor(const std::shared_ptr<ICallbackExecutor>& callbackExecutor);
    /// Starts counting down from `startDatetime`.
    void Launch(DateTime startDatetime);
    std::string GetTimerGuid() const { return _timerData.Guid; }
    /// The target as "MM/dd/yyyy HH:mm:ss".
    std::string GetTargetTime() const;
    const std::vector<std::shared_ptr<ICallbackExecutor>>& GetCallbackExecutor() const {
        return _callbackExecutor;
    }
    DateTime TargetDateTime() const { return _timerData.TargetDateTime; }
    /// Whole seconds left.
    std::int32_t Seconds() const { return _seconds; }

    /// Stops the countdown and forgets the listeners and the end action at once; the object
    /// itself goes at the end of the frame.
    void Shutdown();

    void OnDestroy() override;

private:
    engine::Routine Countdown();

    std::vector<std::shared_ptr<ICallbackExecutor>> _callbackExecutor;
    TimerData _timerData;
    std::int32_t _seconds = 0;
    ITimerController* _timerController = nullptr;
    std::function<void(const std::string&)> OnEnd;
    engine::Connection update_;
    engine::RoutineHandle countdown_ = 0;
};

}  // namespace game
