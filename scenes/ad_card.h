#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_event.h"
#include "services/sdk_ads/ad_object.h"

namespace engine {
class Button;
class Transform;
class UIText;
class World;
}  // namespace engine

namespace scenes {

/// The full-screen card that plays a simulated interstitial or rewarded ad: marked as an
/// advertisement, with a countdown on real time and a close button. Running out the countdown
/// is watching to the end; closing before that (the button, or the back key) is not, so a
/// rewarded ad then grants nothing. Play is held while the card is up, and through the frame a
/// back key closed it, so that the key does nothing else.
class AdCard : public engine::Component {
public:
    static constexpr const char* kHoldName = "Ad Card";

    /// Where ads to play come from: the block's ad on screen, or empty. Polled each frame
    /// while no ad is playing.
    std::function<std::shared_ptr<sdk::ads::AdObject>()> interstitialSource;
    std::function<std::shared_ptr<sdk::ads::AdObject>()> rewardedSource;
    float interstitialSeconds = 5;
    float rewardedSeconds = 15;

    engine::GameObject* panel = nullptr;  // shown while an ad plays
    engine::UIText* countdownText = nullptr;
    engine::Button* closeButton = nullptr;

    /// An ad starts playing (true: a rewarded one); windows with their own countdowns hold them.
    engine::SceneEvent<bool> onPlay;
    /// The ad playing has ended, watched or not.
    engine::SceneEvent<> onEnd;

    /// Plays `ad` for `seconds`.
    void Play(std::shared_ptr<sdk::ads::AdObject> ad, float seconds, bool rewarded);
    /// The close button: ends the ad, watched only if the countdown has run out.
    void Close();
    bool IsPlaying() const { return ad_ != nullptr; }
    float Remaining() const { return remaining_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void End(bool watched, bool releaseNow = true);
    void ShowCountdown();

    std::shared_ptr<sdk::ads::AdObject> ad_;
    float remaining_ = 0;
    bool rewarded_ = false;
    bool releaseNextFrame_ = false;
};

/// The card's objects under `canvas`, hidden until an ad plays.
AdCard* BuildAdCard(engine::World& w, engine::Transform& canvas);

}  // namespace scenes
