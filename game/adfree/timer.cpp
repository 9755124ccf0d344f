/*
 * Runs one countdown as a routine of one-second real-time waits, corrected by the target date.
 * Construct has to come before Launch, which works out the seconds and starts the routine. When
 * the seconds run out, OnEnd leads back to the controller, which completes this timer and shuts it
 * down.
 */
#include "game/adfree/timer.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/adfree/i_callback_executor.h"
#include "game/adfree/i_timer_controller.h"

namespace game {

void Timer::Construct(ITimerController* timerController, TimerData timerData,
                      std::shared_ptr<ICallbackExecutor> callbackExecutor,
                      std::function<void(const std::string&)> onEnd) {
    _timerController = timerController;
    _timerData = std::move(timerData);
    _callbackExecutor.clear();
    if (callbackExecutor) _callbackExecutor.push_back(std::move(callbackExecutor));
    OnEnd = std::move(onEnd);
    if (_timerController) {
        update_ = _timerController->TimeProvider().AddUpdateCallback([this](DateTime now) {
            _seconds = RoundedSecondsBetween(now, _timerData.TargetDateTime);
        });
    }
}

void Timer::AddCallbackExecutor(std::shared_ptr<ICallbackExecutor> callbackExecutor) {
    if (callbackExecutor) _callbackExecutor.push_back(std::move(callbackExecutor));
}

void Timer::RemoveCallbackExecutor(const std::shared_ptr<ICallbackExecutor>& callbackExecutor) {
    auto it = std::find(_callbackExecutor.begin(), _callbackExecutor.end(), callbackExecutor);
    if (it != _callbackExecutor.end()) _callbackExecutor.erase(it);
}

void Timer::Launch(DateTime startDatetime) {
    // A second Launch replaces the running routine; two together would count down twice as fast.
    if (countdown_) StopRoutine(countdown_);
    _seconds = RoundedSecondsBetween(startDatetime, _timerData.TargetDateTime);
    countdown_ = StartRoutine(Countdown());
}

std::string Timer::GetTargetTime() const {
    return FormatGeneral(_timerData.TargetDateTime);
}

engine::Routine Timer::Countdown() {
    while (_seconds > 0) {
        co_await engine::WaitRealSeconds(1);
        _seconds = std::max(0, _seconds - 1);
        if (_timerController) {
            // Peeking avoids raising an update, which would overwrite the seconds of every
            // subscribed timer and bypass the tolerance below. Counted 100 against 99 by the clock
            // stays 100; against 40 it becomes 40.
            std::int32_t byClock = RoundedSecondsBetween(
                _timerController->TimeProvider().PeekCurrentTime(), _timerData.TargetDateTime);
            // More than a second apart: the clock jumped, not the frames' rounding.
            if (std::abs(byClock - _seconds) > 1) _seconds = std::max(0, byClock);
        }
        // A copy: a listener may remove itself.
        auto listeners = _callbackExecutor;
        for (auto& l : listeners)
            l->ExecuteWhenTick(_seconds);
    }
    // A timer launched with no seconds left skips the loop, so this is its one tick.
    auto listeners = _callbackExecutor;
    for (auto& l : listeners)
        l->ExecuteWhenTick(_seconds);
    // Cleared before the end action, so that the Shutdown it leads to does not stop the routine
    // still executing here.
    countdown_ = 0;
    // A copy: the end destroys this timer.
    if (auto end = OnEnd) end(_timerData.Guid);
}

void Timer::Shutdown() {
    if (countdown_) StopRoutine(countdown_);
    countdown_ = 0;
    _callbackExecutor.clear();
    OnEnd = nullptr;
    update_.Disconnect();
    _timerController = nullptr;
    engine::World& world = gameObject().world();
    if (!gameObject().IsDestroying() && !world.IsTearingDown()) world.Destroy(&gameObject());
}

void Timer::OnDestroy() {
    // Covers an object destroyed without Shutdown; the subscription captures this and must not
    // outlive it.
    update_.Disconnect();
}

}  // namespace game
