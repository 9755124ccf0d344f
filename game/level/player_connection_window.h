#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class UIText;
}  // namespace engine
namespace quorvel::ads {
class IAdsService;
}

namespace game {

/// The short countdown (3, 2, 1, "GO!") that hands control back to the player after a revive.
/// Play is held under kHoldName from DoConnection until the countdown resumes it.
/// Each number is animated by the scene: OnRepeatCount starts the animation and its end calls
/// OnCount, which moves on to the next number or resumes play.
class PlayerConnectionWindow : public engine::Component {
public:
    engine::WeakRef<engine::GameObject> obj;           // the countdown display
    engine::WeakRef<engine::CanvasGroup> countGroup;   // animated with each number
    engine::WeakRef<engine::RectTransform> countRect;  // animated with each number
    engine::WeakRef<engine::UIText> countText;         // the number or "GO!"
    std::int32_t connectionCountInSec = 3;             // the first number shown
    /// The countdown begins.
    engine::SceneEvent<> OnConnectionStart;
    /// Animate the display for the next number.
    engine::SceneEvent<engine::CanvasGroup*, engine::RectTransform*> OnRepeatCount;
    /// Play resumes.
    engine::SceneEvent<> ConnectionDone;

    /// The countdown's hold on play.
    static constexpr const char* kHoldName = "Countdown";

    /// Play resumes, with the 1-based level number.
    static engine::Notification<std::int32_t> onStartGame;
    /// Set while the session is paused from outside the countdown.
    static bool IsOutsideStop;

    void Construct(std::shared_ptr<quorvel::ads::IAdsService> adsService);
    void InjectFrom(engine::Container& c) override;

    /// Resume at once, without numbers.
    bool skipCount() const { return skipCount_; }
    void SetSkipCount(bool value) { skipCount_ = value; }

    /// Starts the countdown (or resumes at once when skipCount is set).
    void DoConnection();
    /// One number's animation has finished: show the next one, "GO!", or resume play.
    void OnCount();

    void OnDestroy() override;

private:
    void ShowNumber(std::int32_t number);
    void ShowText(const char* text);
    void RepeatCount();
    void Resume();

    // Position in the countdown. Resuming sets it to 0, not back to 1, so a second countdown
    // in the same scene starts one number higher.
    std::int32_t _currentCount = 1;
    std::shared_ptr<quorvel::ads::IAdsService> _adsService;
    bool skipCount_ = false;
};

}  // namespace game
