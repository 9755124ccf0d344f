/*
 * Begins a level scene along one of two paths. If QuickLaunch is set, Start raises `startLevel` at
 * once; otherwise it announces the start screen and waits. There Play holds play and raises
 * `onStartClicked`, and onPlayCompleted later drops the hold and raises `startLevel`. The
 * analytics step is connected in Awake, ahead of Start, so both paths send it.
 */
#include "game/ui/start_window.h"

#include "engine/di/container.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/level/level_target.h"
#include "game/level/play_holds.h"
#include "game/startup/i_current_screen.h"
#include "game/startup/screen_names.h"
#include "services/quorvel_analytics/i_analytics.h"

namespace game {

bool StartWindow::QuickLaunch = false;
bool StartWindow::WasRestart = false;

void StartWindow::Construct(std::shared_ptr<ICurrentScreen> currentScreen,
                            std::shared_ptr<quorvel::analytics::IAnalytics> analytics) {
    _currentScreen = std::move(currentScreen);
    _analytics = std::move(analytics);
}

void StartWindow::InjectFrom(engine::Container& c) {
    Construct(c.TryResolve<ICurrentScreen>(), c.TryResolve<quorvel::analytics::IAnalytics>());
}

void StartWindow::Awake() {
    startLevel.Connect(this, &StartWindow::SendLevelStart);
}

void StartWindow::OnEnable() {
    // Arms Play again, since it ignores every press after the first.
    playPressed_ = false;
    onStartAppear.Raise();
}

void StartWindow::OnDisable() {
    // Covers a screen disabled in mid-fade, where the hold would otherwise stay if onPlayCompleted
    // never came.
    PlayHolds::Release(kPlayFadeHold);
}

void StartWindow::Start() {
    WasRestart = false;
    if (QuickLaunch) {
        onRestart.Raise();
        // The flag is static and outlives the scene, so it is cleared here: one request skips one
        // start screen.
        QuickLaunch = false;
        WasRestart = true;
        startLevel.Raise();
        return;
    }
    onSimpleStart.Raise();
    if (_currentScreen) _currentScreen->SetCurrentScreen(ScreenNames::StartScreen);
}

void StartWindow::Play() {
    if (playPressed_) return;
    playPressed_ = true;
    PlayHolds::Hold(kPlayFadeHold);
    onStartClicked.Raise(startscreenGroup.Get(), startscreenRectTransform.Get());
}

void StartWindow::onPlayCompleted() {
    onFadeComplete.Raise();
    // Released before `startLevel` is raised, so the level's steps run without this hold.
    PlayHolds::Release(kPlayFadeHold);
    startLevel.Raise();
}

void StartWindow::SendLevelStart() {
    if (_analytics)
        _analytics->Send("ev_level_start", {{"level", LevelTarget::CurrentLevel()}}, false);
}

}  // namespace game
