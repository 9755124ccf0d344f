/*
 * Turns three std::function handlers into a timer listener, so an owner can react to a timer
 * without deriving from the interface itself. The timer controller compares the id given here with
 * a timer's Guid to decide which timer this listener hears.
 */
#pragma once

#include <functional>
#include <string>

#include "game/adfree/i_callback_executor.h"

namespace game {

/// The ad-free reward's listener of its timer: each step runs its handler, when given.
class NoAdsCallback : public ICallbackExecutor {
public:
    NoAdsCallback(std::string guid, std::function<void()> onTimerStart,
                  std::function<void()> onTimerEnd, std::function<void(std::int32_t)> onTick)
        : _guid(std::move(guid)),
          _onTimerStart(std::move(onTimerStart)),
          _onTimerEnd(std::move(onTimerEnd)),
          _onTick(std::move(onTick)) {}

    std::string GetTimerGuid() const override { return _guid; }
    void ExecuteWhenStart() override {
        if (_onTimerStart) _onTimerStart();
    }
    // Values may repeat or jump: a countdown that runs out reports its last value again.
    void ExecuteWhenTick(std::int32_t remainSec) override {
        if (_onTick) _onTick(remainSec);
    }
    void ExecuteWhenComplete() override {
        if (_onTimerEnd) _onTimerEnd();
    }

private:
    std::string _guid;
    std::function<void()> _onTimerStart;
    std::function<void()> _onTimerEnd;
    std::function<void(std::int32_t)> _onTick;
};

}  // namespace game
