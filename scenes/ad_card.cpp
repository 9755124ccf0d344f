/*
 * Plays one ad at a time: Update polls the sources while idle and counts down while an ad plays. A
 * set ad_ means the card is playing. Play takes the hold on play and End gives it back, except
 * after the back key, when the release waits for the next Update. The countdown, the close button,
 * the back key and destruction all finish the ad through End.
 */
#include "scenes/ad_card.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/level/play_holds.h"
#include "game/ui/localization/localizator.h"
#include "scenes/ui_kit.h"

namespace scenes {

namespace {

// The table's text, or the English one where the table is not loaded (a bare test world).
std::string Text(const std::string& key, const char* english) {
    std::string text = game::Localizator::GetTextValue(key);
    // A result equal to the key is taken to mean that the table has no text for it.
    return text == key ? english : text;
}

}  // namespace

void AdCard::Play(std::shared_ptr<sdk::ads::AdObject> ad, float seconds, bool rewarded) {
    // A second ad is ignored while one plays, so the first is not lost without its Finish.
    if (!ad || ad_) return;
    ad_ = std::move(ad);
    remaining_ = seconds;
    rewarded_ = rewarded;
    game::PlayHolds::Hold(kHoldName);
    if (panel) panel->SetActive(true);
    ShowCountdown();
    onPlay.Raise(rewarded);
}

void AdCard::Close() {
    if (ad_) End(remaining_ <= 0);
}

void AdCard::Start() {
    if (panel && !ad_) panel->SetActive(false);
}

void AdCard::Update() {
    if (releaseNextFrame_) {
        releaseNextFrame_ = false;
        // An ad started since the back key uses the same hold name, so the hold is left for its
        // own End to release.
        if (!ad_) game::PlayHolds::Release(kHoldName);
    }
    if (ad_ && gameObject().world().input().backPressedThisFrame()) {
        End(false, false);
        releaseNextFrame_ = true;
        return;
    }
    if (!ad_) {
        // A rewarded ad goes first; the interstitial source is not asked in a frame that has one.
        if (auto ad = rewardedSource ? rewardedSource() : nullptr) {
            Play(std::move(ad), rewardedSeconds, true);
        } else if (auto shown = interstitialSource ? interstitialSource() : nullptr) {
            Play(std::move(shown), interstitialSeconds, false);
        }
        return;
    }
    // Real time: play is held, so game time stands still.
    remaining_ -= engine::Time::unscaledDeltaTime();
    if (remaining_ <= 0) {
        End(true);
        return;
    }
    ShowCountdown();
}

void AdCard::OnDestroy() {
    if (ad_) End(false);
    // Covers destruction between a back key and the next Update, which would otherwise leave play
    // held.
    if (releaseNextFrame_) game::PlayHolds::Release(kHoldName);
}

void AdCard::End(bool watched, bool releaseNow) {
    // The ad moves to a local and ad_ is emptied before Finish and onEnd run, so their listeners
    // see the card as idle and may start another ad.
    std::shared_ptr<sdk::ads::AdObject> ad = std::move(ad_);
    ad_ = nullptr;
    remaining_ = 0;
    if (panel) panel->SetActive(false);
    if (releaseNow) game::PlayHolds::Release(kHoldName);
    ad->Finish(watched);
    onEnd.Raise();
}

void AdCard::ShowCountdown() {
    if (!countdownText) return;
    // Rounding up shows 5 with 4.2 s left, and 1 through the whole last second.
    const int seconds = static_cast<int>(std::ceil(std::max(remaining_, 0.0f)));
    countdownText->text = engine::Format(
        rewarded_ ? Text("AdCard.RewardIn", "Reward in {0}") : Text("AdCard.EndsIn", "Ends in {0}"),
        seconds);
}

AdCard* BuildAdCard(engine::World& w, engine::Transform& canvas) {
    using engine::Color;
    auto* root = ui::Node(w, "Ad Card", canvas, ui::Place::Fill());
    // The component sits on the root, outside the panel, so hiding the panel does not stop Update
    // from polling for ads.
    auto* card = root->gameObject().AddComponent<AdCard>();
    auto* panel = ui::Fill(w, "Ad Panel", root->transform(), ui::Place::Fill(),
                           Color{0.08f, 0.09f, 0.13f, 1});
    card->panel = &panel->gameObject();
    auto& p = panel->transform();
    ui::Label(w, "Ad Mark", p, ui::Place::At({0, 1}, {40, -40}, {420, 90}), "Advertisement", 48,
              Color{1, 0.85f, 0.3f, 1}, engine::TextAnchor::MiddleLeft, "AdCard.Mark");
    ui::Panel(w, "Ad Picture", p, ui::Place::Centre({0, 80}, {860, 860}),
              Color{0.22f, 0.3f, 0.5f, 1});
    ui::Label(w, "Ad Title", p, ui::Place::Centre({0, 80}, {800, 200}), "Your ad here", 84,
              Color::White(), engine::TextAnchor::MiddleCenter, "AdCard.Title");
    card->countdownText = ui::Label(w, "Ad Countdown", p, ui::Place::Centre({0, -520}, {800, 100}),
                                    "", 60, Color::White());
    card->closeButton =
        ui::MakeButton(w, "Ad Close", p, ui::Place::At({1, 1}, {-40, -40}, {120, 120}),
                       ui::SecondaryButton(), "", "X");
    card->closeButton->onClick.Connect(card, &AdCard::Close);
    return card;
}

}  // namespace scenes
