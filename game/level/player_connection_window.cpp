/*
 * Runs a countdown that has no timer of its own: each step raises OnRepeatCount, and the next
 * comes only when OnCount is called at the end of the animation. DoConnection takes the hold and
 * shows the first number, OnCount advances _currentCount, and Resume gives the hold back and
 * announces that play goes on.
 */
#include "game/level/player_connection_window.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/level/level_target.h"
#include "game/level/play_holds.h"
#include "services/quorvel_ads/i_ads_service.h"
#include "services/quorvel_ads/i_banner.h"

namespace game {

bool PlayerConnectionWindow::IsOutsideStop = false;
engine::Notification<std::int32_t> PlayerConnectionWindow::onStartGame;

void PlayerConnectionWindow::Construct(std::shared_ptr<quorvel::ads::IAdsService> adsService) {
    _adsService = std::move(adsService);
}

void PlayerConnectionWindow::OnDestroy() {
    // Holds outlive the window, so one destroyed in mid-countdown would otherwise leave play
    // stopped. After a finished countdown this does nothing.
    PlayHolds::Release(kHoldName);
}

void PlayerConnectionWindow::InjectFrom(engine::Container& c) {
    if (auto ads = c.TryResolve<quorvel::ads::IAdsService>()) Construct(std::move(ads));
}

void PlayerConnectionWindow::DoConnection() {
    PlayHolds::Hold(kHoldName);
    // Listeners of OnConnectionStart run under the hold here too; Resume gives it back within the
    // same call.
    if (skipCount_) {
        OnConnectionStart.Raise();
        Resume();
        return;
    }
    if (engine::GameObject* o = obj.Get()) o->SetActive(true);
    ShowNumber(connectionCountInSec - _currentCount + 1);
    RepeatCount();
    OnConnectionStart.Raise();
}

void PlayerConnectionWindow::OnCount() {
    // o is the step just finished. With a count of 3 and a start at 1, step 1 leads to "2", step 2
    // to "1", step 3 to "GO!", and step 4 hides the display and resumes.
    std::int32_t o = _currentCount;
    _currentCount = o + 1;
    if (connectionCountInSec >= o + 1) {
        ShowNumber(connectionCountInSec - (o + 1) + 1);
        RepeatCount();
    } else if (o == connectionCountInSec) {
        ShowText("GO!");
        RepeatCount();
    } else {
        if (engine::GameObject* display = obj.Get()) display->SetActive(false);
        Resume();
    }
}

void PlayerConnectionWindow::ShowNumber(std::int32_t number) {
    if (engine::UIText* t = countText.Get()) t->text = std::to_string(number);
}

void PlayerConnectionWindow::ShowText(const char* text) {
    if (engine::UIText* t = countText.Get()) t->text = text;
}

void PlayerConnectionWindow::RepeatCount() {
    OnRepeatCount.Raise(countGroup.Get(), countRect.Get());
}

// The hold goes before the events, so their listeners find the stop flag already updated.
void PlayerConnectionWindow::Resume() {
    // Play runs again unless something else (the pause window) still holds it.
    PlayHolds::Release(kHoldName);
    if (auto banner = _adsService ? _adsService->GetBanner() : nullptr) banner->HideBanner();
    ConnectionDone.Raise();
    _currentCount = 0;
    onStartGame.Raise(LevelTarget::CurrentLevel() + 1);
}

}  // namespace game
