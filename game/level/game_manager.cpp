/*
 * Runs one session of a level scene: it keeps the score, reacts to the class-wide win and lose
 * notifications, and leaves the scene for a replay or the start screen. Start subscribes to those
 * notifications, so whoever raises them needs no pointer to this object. Win and Lose take the
 * kGameOver hold, which also closes SetScore; Respawn, OnReload, OnHome and OnDestroy release it.
 * The score is static and outlives a scene, so Awake zeroes it before Start raises onGameStart.
 * Ads, analytics and the screen handler are optional and tested before use.
 */
#include "game/level/game_manager.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/prefs/preferences_store.h"
#include "game/economy/prefs_keys.h"
#include "game/level/i_score_reciever.h"
#include "game/level/level_target.h"
#include "game/level/player_connection_window.h"
#include "game/startup/i_current_screen.h"
#include "game/startup/screen_names.h"
#include "game/ui/start_window.h"
#include "services/quorvel_ads/i_ads_service.h"
#include "services/quorvel_ads/i_banner.h"
#include "services/quorvel_ads/i_interstitial_base.h"
#include "services/quorvel_analytics/i_analytics.h"
#include "services/quorvel_remote/i_remote.h"

namespace game {

bool GameManager::IsGameStopped = false;
std::int32_t GameManager::score = 0;
std::int32_t GameManager::bestScore = 0;

engine::Notification<> GameManager::OnWin;
engine::Notification<> GameManager::OnLose;
engine::Notification<> GameManager::OnStart;
engine::Notification<> GameManager::OnPause;
engine::Notification<std::int32_t> GameManager::OnScoreGetEvent;
engine::Notification<std::int32_t> GameManager::OnNewBallValueGet;
engine::Notification<std::int32_t> GameManager::OnGameLose;
engine::Notification<std::int32_t, std::int32_t> GameManager::OnGameLoseScore;

std::int32_t GameManager::Score() {
    return score;
}

namespace {
// Asks for the game-over hold alone, not IsGameStopped, so points that arrive while only a window
// holds play still count.
bool SessionOver() {
    return PlayHolds::IsHeld(PlayHolds::kGameOver);
}
}  // namespace

void GameManager::SetScore(std::int32_t value) {
    if (SessionOver()) return;
    // Scores only grow: a negative one is a sum that wrapped past the top.
    score = value < 0 ? std::numeric_limits<std::int32_t>::max() : value;
    // BestScore() reads the store again, so the comparison is with what is saved. With 500 stored,
    // a score of 512 is written, while another 500 writes nothing.
    if (BestScore() < score) SetBestScore(score);
}

void GameManager::AddScore(std::int32_t points) {
    // Summed in 64 bits, since a signed 32-bit overflow is undefined. From 2147483640, adding 16
    // gives 2147483656, which the clamp lowers to 2147483647. A negative total becomes 0, so it
    // cannot reach SetScore and be taken for a wrapped sum.
    std::int64_t sum = static_cast<std::int64_t>(score) + points;
    SetScore(static_cast<std::int32_t>(
        std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max())));
}

void GameManager::ResetScore() {
    score = 0;
}

std::int32_t GameManager::BestScore() {
    bestScore = engine::Prefs::GetInt(PrefsKeys::BestScore);
    return bestScore;
}

void GameManager::SetBestScore(std::int32_t value) {
    if (SessionOver()) return;
    bestScore = value;
    engine::Prefs::SetInt(PrefsKeys::BestScore, value);
}

void GameManager::Construct(std::shared_ptr<quorvel::remote::IRemote>,
                            std::shared_ptr<quorvel::ads::IAdsService> ads,
                            std::shared_ptr<ICurrentScreen> screenHandler,
                            std::shared_ptr<quorvel::analytics::IAnalytics> analytics) {
    _ads = std::move(ads);
    _screenHandler = std::move(screenHandler);
    _analytics = std::move(analytics);
}

void GameManager::InjectFrom(engine::Container& c) {
    Construct(c.TryResolve<quorvel::remote::IRemote>(), c.TryResolve<quorvel::ads::IAdsService>(),
              c.TryResolve<ICurrentScreen>(), c.TryResolve<quorvel::analytics::IAnalytics>());
}

void GameManager::Awake() {
    // Directly, not through the setter: a scene left from the end window (the back key) still
    // had the old session's hold when this one was built, and the old score must not carry on.
    ResetScore();
    BuildRecievers();
}

void GameManager::BuildRecievers() {
    // Slots match ScoreRecievers by index. A slot stays null when its entry shows no score or
    // repeats an earlier one, and SetScoreToRecievers skips it.
    _reciever.assign(ScoreRecievers.size(), nullptr);
    for (std::size_t i = 0; i < ScoreRecievers.size(); ++i) {
        auto* r = dynamic_cast<IScoreReciever*>(ScoreRecievers[i].Get());
        if (!r) {
            ScoreRecievers[i].Reset();
            continue;
        }
        // A component listed more than once fills the slot of its first entry only.
        std::size_t first = i;
        for (std::size_t j = 0; j < i; ++j) {
            if (ScoreRecievers[j].Get() == ScoreRecievers[i].Get()) {
                first = j;
                break;
            }
        }
        // For entries A, B, A the slots become A, B, null: the last pass writes A into slot 0
        // again, and A is told each score once.
        _reciever[first] = r;
    }
}

void GameManager::Start() {
    engine::Time::SetTargetFrameRate(60);
    subscriptions_.clear();
    subscriptions_.push_back(OnWin.Connect([this] { Win(); }));
    subscriptions_.push_back(OnLose.Connect([this] { Lose(); }));
    subscriptions_.push_back(OnStart.Connect([this] { Play(); }));
    subscriptions_.push_back(OnPause.Connect([this] { Pause(); }));
    subscriptions_.push_back(
        OnScoreGetEvent.Connect([this](std::int32_t s) { SetScoreToRecievers(s); }));
    subscriptions_.push_back(
        OnScoreGetEvent.Connect([this](std::int32_t s) { onScoreAdded.Raise(s); }));
    SetScreen(ScreenNames::Game);
    onGameStart.Raise();
    ShowBanner(false);
}

void GameManager::OnDestroy() {
    // The session ends with its scene.
    PlayHolds::Release(PlayHolds::kGameOver);
    subscriptions_.clear();
    OnScoreGetEvent.DisconnectAll();
}

void GameManager::SetScoreToRecievers(std::int32_t s) {
    for (IScoreReciever* r : _reciever) {
        if (r) r->SetScore(s);
    }
}

void GameManager::Win() {
    // These two events come before the hold, so a listener can still change the score.
    // onEndGameSithScores comes after it, when SetScore already drops changes.
    onGameWin.Raise();
    onGameEnd.Raise();
    ShowBanner(true);
    PlayHolds::Hold(PlayHolds::kGameOver);
    onEndGameSithScores.Raise(score);
    SetScreen(ScreenNames::End);
}

void GameManager::Lose() {
    // After a loss, further calls do nothing until Respawn clears the flag.
    if (isLose) return;
    onGameLose.Raise();
    onGameEnd.Raise();
    ShowBanner(true);
    // CurrentLevel counts from 0: index 4 is reported as level 5.
    std::int32_t level = LevelTarget::CurrentLevel() + 1;
    OnGameLose.Raise(level);
    OnGameLoseScore.Raise(level, score);
    PlayHolds::Hold(PlayHolds::kGameOver);
    isLose = true;
    onEndGameSithScores.Raise(score);
}

// Undoes what Lose latched: with the flag cleared a new loss counts, and with the hold gone
// SetScore works again. The score is kept, so play resumes from the old total.
void GameManager::Respawn() {
    isLose = false;
    PlayHolds::Release(PlayHolds::kGameOver);
    onGameAdsRelaunch.Raise();
    if (_analytics) {
        _analytics->Send("ev_level_start", {{"level", LevelTarget::CurrentLevel()}}, false);
    }
    engine::Log::Info("Respawn");
    SetScreen(ScreenNames::Game);
}

void GameManager::Reload() {
    auto interstitial = _ads ? _ads->GetCurrentInterstitial() : nullptr;
    if (!interstitial) {
        OnReload();
        return;
    }
    // The ad may finish after the scene and this object are gone, so the callback holds a weak
    // reference and then does nothing. The same callback is passed twice, so whichever of the two
    // is called leads on to the reload.
    engine::WeakRef<GameManager> self(this);
    auto done = [self] {
        if (GameManager* gm = self.Get()) gm->OnReload();
    };
    interstitial->ShowInterstitial(ScreenNames::Game, done, done, false);
}

void GameManager::OnReload() {
    PlayHolds::Release(PlayHolds::kGameOver);
    StartWindow::QuickLaunch = true;
    SetScreen(ScreenNames::Game);
    ShowBanner(false);
    // Last: outside a frame the load is immediate and this manager goes with the scene.
    engine::World& w = gameObject().world();
    w.LoadScene(w.ActiveSceneName());
}

void GameManager::Home() {
    auto interstitial = _ads ? _ads->GetCurrentInterstitial() : nullptr;
    if (!interstitial) {
        OnHome();
        return;
    }
    engine::WeakRef<GameManager> self(this);
    auto done = [self] {
        if (GameManager* gm = self.Get()) gm->OnHome();
    };
    interstitial->ShowInterstitial(ScreenNames::StartScreen, done, done, false);
}

void GameManager::OnHome() {
    PlayHolds::Release(PlayHolds::kGameOver);
    SetScreen(ScreenNames::StartScreen);
    ShowBanner(true);
    engine::World& w = gameObject().world();
    // Last here too: the load can destroy this object, so no member may be used after it.
    w.LoadScene(w.ActiveSceneName());
}

void GameManager::PauseGame() {
    PlayerConnectionWindow::IsOutsideStop = true;
}
void GameManager::Pause() {
    PlayerConnectionWindow::IsOutsideStop = false;
}
void GameManager::UnPauseGame() {
    // Game time comes back when the last hold goes, not at this call: a window still up keeps
    // it stopped.
    PlayHolds::Apply();
}

void GameManager::SetScreen(const char* name) {
    if (_screenHandler) _screenHandler->SetCurrentScreen(name);
}

void GameManager::ShowBanner(bool show) {
    auto banner = _ads ? _ads->GetBanner() : nullptr;
    if (!banner) return;
    if (show) {
        banner->ShowBanner();
    } else {
        banner->HideBanner();
    }
}

}  // namespace game
