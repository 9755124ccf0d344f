#pragma once

#include <functional>
#include <memory>

#include "engine/core/connection.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_event.h"
#include "game/ui/window.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
namespace quorvel::ads {
class IAdsService;
}
namespace quorvel::analytics {
class IAnalytics;
}

namespace game {

/// The one second chance of a level scene: when its object is enabled after a loss it offers
/// the revive advertisement against a countdown on real time. No advertisement, a second loss,
/// declining or running out of time ends the level through onLose.
///
/// The scene enables the object (built inactive), opens it if it stayed active, and starts the
/// countdown with StartCount; the reward path (AdsHelper) is wired by the scene as well.
class ReviveWindow : public Window {
public:
    engine::WeakRef<engine::Image> fill;     // countdown indicator, full at the start
    engine::WeakRef<engine::GameObject> no;  // the decline control, shown near the end
    float maxTime = 5;                       // countdown length, seconds
    float noAppearTime = 3;                  // remaining seconds below which `no` shows
    /// The level is lost: the scene ends the session.
    engine::SceneEvent<> onLose;
    engine::RoutineHandle timer = 0;  // the running countdown; 0 for none
    bool onceCalled = false;          // the offer has been made in this level scene
    bool pause = false;               // the countdown is held

    /// Whether an end window is already up (then the offer is dropped silently). Empty: an
    /// active WindowEnd in the world answers it.
    std::function<bool()> endWindowExists;

    void Construct(std::shared_ptr<quorvel::analytics::IAnalytics> analytics);
    void Construct(std::shared_ptr<quorvel::ads::IAdsService> ads);
    void InjectFrom(engine::Container& c) override;

    /// Sends "ev_level_complete" and starts the countdown (again from the full time).
    void StartCount();
    /// Holds the countdown.
    void Pause();
    /// Lets the countdown go on.
    void UnPause();
    /// The player declines: an interstitial, then the loss.
    void No();
    /// The loss at once, without an advertisement.
    void SkipAd();

    /// Decides whether the offer is made (see the class comment).
    void OnEnable() override;
    /// Stops the countdown.
    void OnDisable() override;

protected:
    void OnCreate() override;
    void OnDestroyWindow() override;

private:
    engine::Routine Countdown();
    void StopCount();
    void SetFill(float amount);
    void ShowInterstitialThenLose();
    void Lose();
    void SendLevelComplete();
    bool RewardIsLoaded() const;
    bool EndWindowExists() const;

    std::shared_ptr<quorvel::ads::IAdsService> _ads;
    std::shared_ptr<quorvel::analytics::IAnalytics> _analytics;
    engine::Connection loseReport_;  // the onLose analytics handler
};

}  // namespace game
