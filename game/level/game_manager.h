#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"
#include "game/level/play_holds.h"  // IsGameStopped follows the holds

namespace quorvel::ads {
class IAdsService;
}
namespace quorvel::analytics {
class IAnalytics;
}
namespace quorvel::remote {
class IRemote;
}

namespace game {

class ICurrentScreen;
class IScoreReciever;

/// The game session. Its class-wide members are where the chain, the shooter, the level
/// target, the windows and the session manager meet: they exist for the whole process, before
/// any GameManager object and across scene reloads, and nothing resets them.
class GameManager : public engine::Component {
public:
    /// True while play is frozen: input is ignored and balls stay put. Written by PlayHolds
    /// only: it is true exactly while a hold is left.
    static bool IsGameStopped;

    /// The session score.
    static std::int32_t Score();
    /// Dropped once the session is over (lost or won); otherwise stores the score (a negative
    /// value, a sum that wrapped, saturates at INT32_MAX) and raises the best score when it is
    /// beaten. A merge that was running when a window held play still scores.
    static void SetScore(std::int32_t value);
    /// Adds `points` to the score without overflowing it (see SetScore).
    static void AddScore(std::int32_t points);
    /// Reads the stored best score (0 on a fresh install) and caches it.
    static std::int32_t BestScore();
    /// Dropped once the session is over; otherwise caches and stores it.
    static void SetBestScore(std::int32_t value);
    /// A new level scene: the score starts at 0 whatever path led here.
    static void ResetScore();

    // Class-wide notifications; raising one with no listeners does nothing.
    static engine::Notification<> OnWin;    ///< the session ends as won
    static engine::Notification<> OnLose;   ///< the session ends as lost
    static engine::Notification<> OnStart;  ///< play starts
    static engine::Notification<> OnPause;  ///< play pauses
    /// The new score after a scoring merge.
    static engine::Notification<std::int32_t> OnScoreGetEvent;
    /// The value a scoring merge produced; the level target listens.
    static engine::Notification<std::int32_t> OnNewBallValueGet;
    /// The lost level, 1-based.
    static engine::Notification<std::int32_t> OnGameLose;
    /// The lost level (1-based) and the score.
    static engine::Notification<std::int32_t, std::int32_t> OnGameLoseScore;

    // The session object of a level scene.
    engine::SceneEvent<> onGameStart;
    engine::SceneEvent<> onGameWin;
    engine::SceneEvent<> onGameLose;
    engine::SceneEvent<> onGameEnd;  // by Win and by Lose
    engine::SceneEvent<std::int32_t> onScoreAdded;
    engine::SceneEvent<> onGameAdsRelaunch;  // by Respawn
    engine::SceneEvent<std::int32_t> onEndGameSithScores;
    bool isLose = false;  // a second Lose is ignored
    /// Components that show the score; those without IScoreReciever are dropped.
    std::vector<engine::WeakRef<engine::Component>> ScoreRecievers;

    void Construct(std::shared_ptr<quorvel::remote::IRemote> remote,
                   std::shared_ptr<quorvel::ads::IAdsService> ads,
                   std::shared_ptr<ICurrentScreen> screenHandler,
                   std::shared_ptr<quorvel::analytics::IAnalytics> analytics);
    void InjectFrom(engine::Container& c) override;

    void Lose();
    void PauseGame();
    void UnPauseGame();
    /// Play goes on after a revive.
    void Respawn();
    /// Plays the level again, behind an interstitial.
    void Reload();
    /// Back to the start screen, behind an interstitial.
    void Home();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BuildRecievers();
    void Win();
    void Play() {}
    void Pause();
    void SetScoreToRecievers(std::int32_t score);
    void OnReload();
    void OnHome();
    void SetScreen(const char* name);
    void ShowBanner(bool show);

    std::vector<IScoreReciever*> _reciever;
    std::shared_ptr<quorvel::ads::IAdsService> _ads;
    std::shared_ptr<ICurrentScreen> _screenHandler;
    std::shared_ptr<quorvel::analytics::IAnalytics> _analytics;
    std::vector<engine::Connection> subscriptions_;  // to the class-wide notifications

    static std::int32_t score;
    static std::int32_t bestScore;  // cache of the stored value
};

}  // namespace game
