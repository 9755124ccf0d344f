/*
 * Turns stored progress and the level list into ball values, and ends the level once its targets
 * are built. Start counts the unlocked boosts, sets up a bonus level and subscribes to merge
 * results. From then on the ball getters draw values by percentage, while a counter of field draws
 * steers the boost chance. Each merge result goes through SetScore and Verify to Complete, which
 * raises the win events and then advances the stored counter. The level in play is looked up from
 * that counter on every call, so results that mean the finished level must step back by one after
 * completion.
 */
#include "game/level/level_target.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/prefs/preferences_store.h"
#include "game/chain/activate_on_game_start.h"
#include "game/chain/ball.h"
#include "game/chain/path_asset.h"
#include "game/chain/queue_ball.h"
#include "game/economy/prefs_keys.h"
#include "game/level/game_manager.h"
#include "game/level/i_bonus_logic.h"
#include "game/level/play_holds.h"
#include "game/startup/i_current_screen.h"
#include "game/startup/screen_names.h"
#include "services/quorvel_analytics/i_analytics.h"

namespace game {

namespace {

// The entry count of kBoostKinds, worked out from its size so that a kind added to the table is
// picked up here.
constexpr std::int32_t kEligibleMax =
    static_cast<std::int32_t>(sizeof(LevelTarget::kBoostKinds) / sizeof(std::int32_t));

// A boost waiting on a queue way counts as present, so a second one is not queued behind it.
bool AnyQueueBallIsBoost(const engine::World& world) {
    for (const QueueBall* ball : world.FindObjectsOfType<QueueBall>()) {
        if (ball->IsBoost()) return true;
    }
    return false;
}

}  // namespace

// The counter holds the field draws already made, so 4 sets the chance for the fifth draw. Values
// above 5 match no branch and keep the chance as it stands. If a boost is already present at 4,
// the draw is an ordinary one and the counter moves to 5, which ends the certain chance unused.
void LevelTarget::SetGenerateCounter(std::int32_t v) {
    generateCounter_ = v;
    if (v <= 3) {
        inGameBoostAppearProbability = 0;
    } else if (v == 4) {
        inGameBoostAppearProbability = 100;
    } else if (v == 5) {
        inGameBoostAppearProbability = boostAppearProbability;
    }
}

std::int32_t LevelTarget::CurrentLevel() {
    // A hand-edited counter at the very top would overflow the level number (counter + 1)
    // that labels, events and the next completion compute.
    constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max() - 1;
    return std::clamp(engine::Prefs::GetInt(PrefsKeys::Level), 0, kHighest);
}

void LevelTarget::SetCurrentLevel(std::int32_t v) {
    engine::Prefs::SetInt(PrefsKeys::Level, std::max(v, 0));
}

// With 10 levels a counter of 12 gives index 9. The stored counter itself is not clamped to the
// list, so it keeps growing while the last level repeats.
std::int32_t LevelTarget::ClampForList(std::int32_t currentLevel) const {
    if (levels.empty()) return 0;
    return std::clamp(currentLevel, 0, static_cast<std::int32_t>(levels.size()) - 1);
}

const LevelParams* LevelTarget::CurrentParams() const {
    if (levels.empty()) return nullptr;
    return &levels[static_cast<std::size_t>(ClampForList(CurrentLevel()))];
}

// With 4 at 60 percent and 8 at 40, the first owns draws 0 to 59 and the second 60 to 99, so 59
// gives 4 and 60 gives 8. An entry at 0 percent owns no draw.
std::int32_t LevelTarget::ValueForDraw(const std::vector<BallProbability>& list, int n) {
    if (list.empty()) return 2;
    int sum = 0;
    for (const BallProbability& e : list) {
        if (n >= sum && n < sum + e.Probability) return e.Value;
        sum += e.Probability;
    }
    // The mix adds up to less than 100 (load warned about it): the last real entry gets the
    // rest rather than a value the level never names.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // With entries of 60 and 30 percent, a draw of 95 lands here and gets the second value.
        if (it->Probability > 0) return it->Value;
    }
    // Reached only when no entry has a percentage above 0.
    return list.back().Value;
}

std::int32_t LevelTarget::GetValueFromDiapozone(
    const std::vector<BallProbability>& listOfProbabilities, bool inField) {
    int n = engine::Random::Range(0, 100);
    // Only field draws move the boost rhythm; shooter draws leave the counter alone.
    if (inField) SetGenerateCounter(generateCounter_ + 1);
    return ValueForDraw(listOfProbabilities, n);
}

std::int32_t LevelTarget::GetShootBallValue() {
    const LevelParams* params = CurrentParams();
    static const std::vector<BallProbability> kNone;
    return GetValueFromDiapozone(params ? params->ShootBallsConditions : kNone, false);
}

std::int32_t LevelTarget::GetFieldBallValue() {
    if (testSequence) {
        // An empty sequence has nothing to hand out; 2 is the value of an empty mix.
        if (testSequenceList.empty()) return 2;
        // The position starts at -1 and moves before it is read, so a list of three gives entries
        // 0, 1, 2 and then 0 again. This mode returns before the boost check and does not advance
        // the draw counter.
        testSequenceCounter += 1;
        if (testSequenceCounter >= static_cast<std::int32_t>(testSequenceList.size()))
            testSequenceCounter = 0;
        return testSequenceList[static_cast<std::size_t>(testSequenceCounter)];
    }

    // The very first level never has boosts.
    if (CurrentLevel() != 0 && availableBoostCount > 0 && !AnyBoostPresent()) {
        // The roll is 0 to 99, so a chance of 0 never passes and 100 always does. A failed roll
        // falls through to the field mix, which makes a draw of its own.
        if (engine::Random::Range(0, 100) < inGameBoostAppearProbability) return GetBoostBall();
    }

    const LevelParams* params = CurrentParams();
    static const std::vector<BallProbability> kNone;
    return GetValueFromDiapozone(params ? params->FieldBallsConditions : kNone, true);
}

std::int32_t LevelTarget::GetBoostBall() {
    // More boost levels than kinds unlock nothing further.
    std::int32_t eligible = std::min(availableBoostCount, kEligibleMax);
    // The caller has checked that availableBoostCount is above 0, so the range is not empty. With
    // two kinds unlocked the pick is -2 or 0.
    std::int32_t pick = kBoostKinds[engine::Random::Range(0, eligible)];
    if (generateCounter_ == 4) {
        // The first forced boost after a kind unlocks shows that kind, once per installation.
        auto key = PrefsKeys::NeccesserySpawn(eligible - 1);
        if (engine::Prefs::GetInt(key) == 0) {
            // With three kinds unlocked the newest is at index 2, so -1 replaces the random pick.
            // The stored flag then leaves later forced boosts to the random pick.
            pick = kBoostKinds[eligible - 1];
            engine::Prefs::SetInt(key, 1);
        }
    }
    SetGenerateCounter(generateCounter_ + 1);
    // Needed for boosts after the fifth draw, where SetGenerateCounter leaves the chance
    // untouched.
    inGameBoostAppearProbability = boostAppearProbability;
    return pick;
}

std::int32_t LevelTarget::CountAvailableBoosts() const {
    std::int32_t current = ClampForList(CurrentLevel());
    std::int32_t count = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i].AppearBoost) continue;
        // A level listed twice unlocks from its first place in the list.
        std::size_t first = i;
        // Levels without a name are not matched with each other; each counts from its own place.
        if (!levels[i].name.empty()) {
            for (std::size_t j = 0; j < i; ++j) {
                if (levels[j].name == levels[i].name) {
                    first = j;
                    break;
                }
            }
        }
        if (static_cast<std::int32_t>(first) <= current) ++count;
    }
    return count;
}

bool LevelTarget::AnyBoostPresent() const {
    const engine::World& world = gameObject().world();
    for (const Ball* ball : world.FindObjectsOfType<Ball>()) {
        if (ball->IsBoost()) return true;
    }
    return AnyQueueBallIsBoost(world);
}

engine::Notification<std::int32_t> LevelTarget::OnGameWin;
engine::Notification<std::int32_t, std::int32_t> LevelTarget::OnGameWinScore;

void LevelTarget::Construct(std::shared_ptr<ICurrentScreen> screenHandler,
                            std::shared_ptr<quorvel::analytics::IAnalytics> analytics) {
    _screenHandler = std::move(screenHandler);
    _analytics = std::move(analytics);
}

// Complete tests both pointers before use, so a level can be won without either service.
void LevelTarget::InjectFrom(engine::Container& c) {
    Construct(c.TryResolve<ICurrentScreen>(), c.TryResolve<quorvel::analytics::IAnalytics>());
}

// onStartSetLevel is raised before the boost count and the bonus setup, so its handlers must not
// rely on either.
void LevelTarget::Start() {
    if (!BonusLogic()) bonus.Reset();
    inGameBoostAppearProbability = 0;
    onStartSetLevel.Raise(CurrentLevel());
    // Started again by hand (tests, tools): the new connection replaces the old one.
    scoreListener_ =
        GameManager::OnNewBallValueGet.Connect([this](std::int32_t v) { SetScore(v); });
    availableBoostCount = CountAvailableBoosts();
    SetUpBonusLevel();
    if (auto* button = testButton.Get()) button->SetActive(test);
}

void LevelTarget::SetUpBonusLevel() {
    // The flag is only ever raised here, so one set beforehand stays on when the reward table says
    // nothing.
    if (!levelsRewardInfo.levels.empty() &&
        levelsRewardInfo.ForLevel(CurrentLevel()).IsBonusLevel) {
        IsBonusLevel = true;
    }
    IBonusLogic* logic = BonusLogic();
    if (!IsBonusLevel || !logic) return;
    BonusLevelShotCount = logic->GetShotCount();
    logic->SetBonusLevel();
    logic->CollectScore(0);
    logic->SetCurrentShotCount(BonusLevelShotCount);
}

// The cast gives null both for an empty reference and for a component without the interface, so
// callers must test the result.
IBonusLogic* LevelTarget::BonusLogic() const {
    // Looked up each time: the component may be gone.
    return dynamic_cast<IBonusLogic*>(bonus.Get());
}

void LevelTarget::OnDestroy() {
    // The handler captures this object, so it must not stay connected after the object is gone.
    scoreListener_.Disconnect();
}

void LevelTarget::SetScore(std::int32_t ballValue) {
    if (isCompleteCalled) return;
    const LevelParams* params = CurrentParams();
    if (!params) return;
    const auto& targets = params->TargetBallsValues;
    bool isTarget = std::find(targets.begin(), targets.end(), ballValue) != targets.end();
    bool got =
        std::find(gotBallValues.begin(), gotBallValues.end(), ballValue) != gotBallValues.end();
    // With targets 64 and 128, a second 64 adds nothing and the first 128 completes the level.
    if (isTarget && !got) gotBallValues.push_back(ballValue);
    if (Verify()) Complete();
}

bool LevelTarget::Verify() const {
    // Merges cannot finish a bonus level; it ends only when something else calls Complete.
    if (IsBonusLevel) return false;
    const LevelParams* params = CurrentParams();
    return params && ScrambledEquals(gotBallValues, params->TargetBallsValues);
}

void LevelTarget::CommitShot() {
    BonusLevelShotCount = std::max(BonusLevelShotCount - 1, 0);
    if (IBonusLogic* logic = BonusLogic()) logic->SetCurrentShotCount(BonusLevelShotCount);
}

void LevelTarget::Complete() {
    if (isCompleteCalled) return;
    for (auto* shown : gameObject().world().FindObjectsOfType<ActivateOnGameStart>()) {
        shown->gameObject().SetActive(false);
    }
    PlayHolds::Hold(PlayHolds::kGameOver);
    // Set before the events, so a handler that calls Complete again returns at once.
    isCompleteCalled = true;
    if (IsBonusLevel) {
        onCompleteBonus.Raise();
    } else {
        onComplete.Raise();
    }
    // Read once, before the counter advances. At counter 4 the win events carry 5, analytics gets
    // 4 and 5 is stored.
    std::int32_t level = CurrentLevel();
    OnGameWin.Raise(level + 1);
    OnGameWinScore.Raise(level + 1, GameManager::Score());
    if (_analytics) _analytics->Send("ev_level_complete", {{"level", level}}, false);
    // Stored before the end screen is requested, since GetFinishedTargetValue takes the counter
    // minus one as the finished level.
    SetCurrentLevel(level + 1);
    if (_screenHandler) _screenHandler->SetCurrentScreen(ScreenNames::End);
    // The session hears the win too: it shows the banner under the end screen, as after a loss.
    GameManager::OnWin.Raise();
}

std::vector<std::int32_t> LevelTarget::PlayedTargets() const {
    if (levels.empty()) return {};
    // The step back comes before the clamp. With 10 levels, winning the last one stores 10, and 10
    // - 1 gives index 9; clamping first would give 8.
    std::int32_t index = isCompleteCalled ? CurrentLevel() - 1 : CurrentLevel();
    return levels[static_cast<std::size_t>(ClampForList(index))].TargetBallsValues;
}

bool LevelTarget::IsBuilt(std::int32_t value) const {
    return std::find(gotBallValues.begin(), gotBallValues.end(), value) != gotBallValues.end();
}

std::int32_t LevelTarget::GetTargetValue() const {
    const LevelParams* params = CurrentParams();
    return params && !params->TargetBallsValues.empty() ? params->TargetBallsValues.front() : 0;
}

std::int32_t LevelTarget::GetFinishedTargetValue() const {
    if (levels.empty()) return 0;
    const LevelParams& p = levels[static_cast<std::size_t>(ClampForList(CurrentLevel() - 1))];
    return p.TargetBallsValues.empty() ? 0 : p.TargetBallsValues.front();
}

// Each call loads the path into the world again, so the caller has to dispose of the object, as
// LevelSetter does after cloning it. On null, LevelSetter chooses from its own list.
engine::BezierCurve* LevelTarget::GetLevelCurve() const {
    const LevelParams* params = CurrentParams();
    if (!params || params->levelTemplate.empty()) return nullptr;
    return PathAsset::Load(gameObject().world(), params->levelTemplate);
}

}  // namespace game
