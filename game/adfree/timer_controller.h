#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/adfree/i_timer_controller.h"
#include "game/adfree/timer_data.h"

namespace game {

/// The timer service: the stored list under "TimerController.Timers" and one `Timer` per
/// running timer in the current scene. A plain object; its countdowns die with their scene
/// and come back when the owner launches the service again.
///
/// A stored list that cannot be read (edited by hand, cut short) is ignored with one log line
/// and the game goes on without timers; the next save writes a good list over it.
class TimerController : public ITimerController {
public:
    /// The id's error when a timer is created before LaunchService.
    static constexpr const char* kNotInitialized = "Initialize Timer Controller At First";

    /// Reads the calendar clock through a SimpleTimeProvider.
    TimerController();
    explicit TimerController(std::shared_ptr<ITimeProvider> timeProvider);
    ~TimerController() override;

    void LaunchService(std::function<void()> onComplete) override;
    /// Throws std::logic_error(kNotInitialized) before LaunchService.
    void CreateTimer(const std::string& guid, DateTime targetDatetime) override;
    void CompleteTimer(const std::string& guid) override;
    bool IsUnderTimer(const std::string& guid) const override;
    Timer* GetTimer(const std::string& guid) const override;
    void AddCallback(std::shared_ptr<ICallbackExecutor> callbackExecutor) override;
    void RemoveCallback(const std::shared_ptr<ICallbackExecutor>& callbackExecutor) override;
    void Clean() override;
    ITimeProvider& TimeProvider() override { return *timeProvider_; }
    void CleanMono() override;

    /// The loaded list (none before LaunchService).
    const std::optional<Timers>& Data() const { return _data; }

private:
    std::shared_ptr<ICallbackExecutor> FindCallback(const std::string& guid, bool log) const;
    void CreateInstance(const TimerData& data, std::shared_ptr<ICallbackExecutor> listener);
    void Save() const;
    void DestroyAll();

    std::optional<Timers> _data;
    std::vector<std::shared_ptr<ICallbackExecutor>> _callbacks;
    std::vector<engine::WeakRef<Timer>> _timerInstances;
    std::vector<std::string> _guidsForRemove;
    std::shared_ptr<ITimeProvider> timeProvider_;
};

}  // namespace game
