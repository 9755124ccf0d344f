#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/notification.h"

namespace game {

/// The game session. Its class-wide members are where the chain, the shooter, the level
/// target, the windows and the session manager meet: they exist for the whole process, before
/// any GameManager object and across scene reloads, and nothing resets them.
class GameManager : public engine::Component {
  public:
    /// True while play is frozen: input is ignored, balls stay put, scores do not change.
    static bool IsGameStopped;

    /// The session score.
    static std::int32_t Score();
    /// Dropped while play is stopped; otherwise stores the score and raises the best score
    /// when it is beaten.
    static void SetScore(std::int32_t value);
    /// Reads the stored best score (0 on a fresh install) and caches it.
    static std::int32_t BestScore();
    /// Dropped while play is stopped; otherwise caches and stores it.
    static void SetBestScore(std::int32_t value);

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

  private:
    static std::int32_t score;
    static std::int32_t bestScore;  // cache of the stored value
};

}  // namespace game
