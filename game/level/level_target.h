#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"
#include "game/level/i_ball_value_getter.h"
#include "game/level/level_params.h"
#include "game/level/rewards_info.h"

namespace engine {
class BezierCurve;
class GameObject;
}  // namespace engine

namespace quorvel::analytics {
class IAnalytics;
}

namespace game {

class ICurrentScreen;
class IBonusLogic;

/// The level object: the level's targets, its value generation and its completion.
///
/// Every new ball value comes from here, through the look-ahead queues: shoot values are a
/// weighted draw from the current level's shoot mix; field values a weighted draw from its
/// field mix, with boost balls mixed in once the level has unlocked boost kinds.
class LevelTarget : public engine::Component, public IBallValueGetter {
public:
    using BallProbability = LevelParams::BallProbability;

    /// Boost kinds in unlock order.
    static constexpr std::int32_t kBoostKinds[] = {-2, 0, -1, 1};

    /// Per-level rewards; an entry's IsBonusLevel makes its level a bonus level.
    RewardsInfo levelsRewardInfo;
    /// The scene's bonus-level logic; cleared when the level starts if it is no IBonusLogic.
    engine::WeakRef<engine::Component> bonus;
    /// All levels in play order.
    std::vector<LevelParams> levels;
    /// Test mode: field values come from `testSequenceList`, in turn.
    bool testSequence = false;
    std::vector<std::int32_t> testSequenceList;
    std::int32_t testSequenceCounter = -1;  // position in testSequenceList
    /// Boost chance per field draw, in percent, once boosts are running.
    std::int32_t boostAppearProbability = 20;
    /// The boost chance the next field draw uses; 0 when the level starts.
    std::int32_t inGameBoostAppearProbability = 0;
    /// Number of unlocked boost kinds, counted when the level starts.
    std::int32_t availableBoostCount = 0;

    /// The level counts shots instead of targets.
    bool IsBonusLevel = false;
    std::int32_t BonusLevelShotCount = 0;

    /// Target values already built in this level, each once.
    std::vector<std::int32_t> gotBallValues;
    engine::SceneEvent<> onComplete;       // an ordinary level completed
    engine::SceneEvent<> onCompleteBonus;  // a bonus level completed
    bool isCompleteCalled = false;         // later merge results are ignored
    /// The completed level, 1-based.
    static engine::Notification<std::int32_t> OnGameWin;
    /// The completed level (1-based) and the score.
    static engine::Notification<std::int32_t, std::int32_t> OnGameWinScore;
    /// Raised when the level starts, with the level counter.
    engine::SceneEvent<std::int32_t> onStartSetLevel;
    bool test = false;  // debug: shows the test button
    engine::WeakRef<engine::GameObject> testButton;

    void Construct(std::shared_ptr<ICurrentScreen> screenHandler,
                   std::shared_ptr<quorvel::analytics::IAnalytics> analytics);
    void InjectFrom(engine::Container& c) override;

    /// A merge produced `ballValue`: record it if it is a target; complete when all are built.
    void SetScore(std::int32_t ballValue);
    /// One shot spent in a bonus level: the count goes down (never below 0) and the bonus
    /// logic hears it.
    void CommitShot();
    /// `bonus` through its interface, or none.
    IBonusLogic* BonusLogic() const;
    /// The collected values equal the targets (never in a bonus level).
    bool Verify() const;
    /// Multiset equality.
    template <class T>
    static bool ScrambledEquals(const std::vector<T>& list1, const std::vector<T>& list2) {
        std::map<T, int> counts;
        for (const T& v : list1)
            ++counts[v];
        for (const T& v : list2) {
            auto it = counts.find(v);
            if (it == counts.end()) return false;
            --it->second;
        }
        for (const auto& [v, n] : counts) {
            if (n != 0) return false;
        }
        return true;
    }
    /// Every target of the level played in this scene: the current level, or the one just
    /// completed once the counter has advanced.
    std::vector<std::int32_t> PlayedTargets() const;
    /// Whether `value` has been built in this level.
    bool IsBuilt(std::int32_t value) const;
    /// The first target of the current level (0 without levels).
    std::int32_t GetTargetValue() const;
    /// The first target of the level just completed (the counter has advanced).
    std::int32_t GetFinishedTargetValue() const;
    /// A new object holding the current level's own path, or none.
    engine::BezierCurve* GetLevelCurve() const;

    /// Field draws made in this level.
    std::int32_t generateCounter() const { return generateCounter_; }
    /// Sets the rhythm of boosts: draws up to the fourth have no boost chance, the fifth is
    /// certain to be one, from the sixth on the chance is `boostAppearProbability`.
    void SetGenerateCounter(std::int32_t v);

    /// The stored level counter (0-based index of the level being played); a negative stored
    /// value reads as 0, one at the top of the int range as one below it.
    static std::int32_t CurrentLevel();
    /// Stores max(v, 0).
    static void SetCurrentLevel(std::int32_t v);

    /// `currentLevel` clamped into `levels`: past the end the last level is played again.
    /// 0 when there are no levels.
    std::int32_t ClampForList(std::int32_t currentLevel) const;
    /// The parameters of the level being played, or null when there are no levels.
    const LevelParams* CurrentParams() const;

    std::int32_t GetShootBallValue() override;
    std::int32_t GetFieldBallValue() override;

    /// The value of `list` that owns draw `n` (0..99): entries own consecutive ranges of
    /// their percentage, in list order. 2 for an empty list. A draw past the last range (a
    /// list adding up to less than 100) gives the last value with a non-zero percentage.
    static std::int32_t ValueForDraw(const std::vector<BallProbability>& list, int n);

    /// Ends the level as won: stops play, raises the completion events, reports it,
    /// advances the level counter and shows the end screen. Once per level: a second call
    /// (a late bonus insertion, the debug button) does nothing.
    void Complete();

    void Start() override;
    void OnDestroy() override;

private:
    std::int32_t GetValueFromDiapozone(const std::vector<BallProbability>& listOfProbabilities,
                                       bool inField);
    std::int32_t GetBoostBall();
    /// Number of unlocked kinds: levels that set AppearBoost up to the current one.
    std::int32_t CountAvailableBoosts() const;
    /// A boost ball is already on the path, in the shooter or waiting on a queue way.
    bool AnyBoostPresent() const;

    /// At level start: the reward entry may make this a bonus level, set up on the bonus logic.
    void SetUpBonusLevel();

    std::int32_t generateCounter_ = 0;
    engine::Connection scoreListener_;
    std::shared_ptr<ICurrentScreen> _screenHandler;
    std::shared_ptr<quorvel::analytics::IAnalytics> _analytics;
};

}  // namespace game
