#include "game/chain/balls_movement_and_generator.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/boosts/boosts_adapter.h"
#include "game/boosts/boosts_extra_parameters.h"
#include "game/chain/ball.h"
#include "game/chain/ball_values.h"
#include "game/chain/game_config.h"
#include "game/level/game_manager.h"
#include "game/level/level_target.h"
#include "game/level/play_holds.h"
#include "game/merge/i_merge_animation.h"

namespace game {

engine::WeakRef<BallsMovementAndGenerator> BallsMovementAndGenerator::instance;

namespace {

// Single-precision value rounded to 4 decimals, halves to even, read back as a float.
float RoundStep(float raw) {
    return static_cast<float>(std::nearbyint(static_cast<double>(raw) * 10000.0) / 10000.0);
}

}  // namespace

engine::Notification<>* BallsMovementAndGenerator::OnBallSpawned() {
    BallsMovementAndGenerator* owner = instance.Get();
    return owner ? &owner->onBallSpawned : nullptr;
}

bool BallsMovementAndGenerator::SlowDown() {
    BallsMovementAndGenerator* owner = instance.Get();
    return owner && owner->InCascade;
}

void BallsMovementAndGenerator::Awake() {
    instance.Reset(this);
}

engine::BezierCurve* BallsMovementAndGenerator::Curve() const {
    return levelCurve_.Get();
}
void BallsMovementAndGenerator::SetCurve(engine::BezierCurve* curve) {
    levelCurve_.Reset(curve);
}

void BallsMovementAndGenerator::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void BallsMovementAndGenerator::Start() {
    engine::BezierCurve* curve = Curve();
    if (!curve || !Config || curve->length() <= 0) return;
    Step = RoundStep((1.0f / curve->length()) * Config->General.BallOffset);
}

void BallsMovementAndGenerator::SetAllBallsSpeedCoefficient(float v) {
    allBallsSpeed_ = v;
    for (Ball* b : Objects)
        b->allBallsSpeed = v;
}

int BallsMovementAndGenerator::IndexOf(const Ball* ball) const {
    auto it = std::find(Objects.begin(), Objects.end(), ball);
    return it == Objects.end() ? -1 : static_cast<int>(it - Objects.begin());
}

void BallsMovementAndGenerator::Update() {
    if (!Curve() || !Config) return;
    Spawn();
    CheckMoveState();
}

void BallsMovementAndGenerator::Spawn() {
    if (static_cast<int>(Objects.size()) >= Config->General.MaxBalls) return;
    if (allBallsSpeed_ < 0) return;  // nothing spawns while the chain rolls back
    for (const Ball* b : Objects) {
        if (b->CurrentProgress() < Step) return;
    }
    engine::BezierCurve* curve = Curve();
    engine::GameObject* obj =
        gameObject().world().Instantiate(BallTemplate, curve->GetPointAt(0), 0);
    Ball* ball = obj ? obj->GetComponent<Ball>() : nullptr;
    if (!ball) return;
    ball->SetBezierCurve(curve);
    ball->allBallsSpeed = allBallsSpeed_;
    ball->SetIsAttachedtoPlayer(false);
    Objects.push_back(ball);
    onBallSpawned.Raise();
}

void BallsMovementAndGenerator::CheckMoveState() {
    std::size_t n = Objects.size();
    if (n == 0) return;
    Objects[n - 1]->SetIsMoving(true);
    for (std::size_t k = n - 1; k >= 1; --k) {
        bool touching =
            Step >= std::fabs(Objects[k - 1]->CurrentProgress() - Objects[k]->CurrentProgress());
        Objects[k - 1]->SetIsMoving(touching && Objects[k]->IsMoving());
    }
}

void BallsMovementAndGenerator::SetBallsNewDrawOrder() {
    int n = static_cast<int>(Objects.size());
    for (int j = 0; j < n; ++j)
        Objects[j]->SetRendererOrder(std::max(2, n - 1 - j));
}

void BallsMovementAndGenerator::DestroyBall(Ball* ball) {
    if (ball && !ball->gameObject().IsDestroying()) ball->ForceDestroy();
}

void BallsMovementAndGenerator::Remove(int index) {
    Remove(index, true);
}

void BallsMovementAndGenerator::Remove(Ball* ball) {
    Remove(IndexOf(ball), true);
}

void BallsMovementAndGenerator::RemoveWithoutShift(int index) {
    Remove(index, false);
}

void BallsMovementAndGenerator::Remove(int index, bool closeGap) {
    if (index < 0 || index >= static_cast<int>(Objects.size())) return;
    DestroyBall(Objects[index]);
    Objects.erase(Objects.begin() + index);
    if (closeGap) PreShift(index);
    SetBallsNewDrawOrder();
    onBallsCountReached.Raise(static_cast<std::int32_t>(Objects.size()));
}

void BallsMovementAndGenerator::RemoveWithoutShift(Ball* ball) {
    Remove(IndexOf(ball), false);
}

void BallsMovementAndGenerator::PreShift(int index) {
    // Copy: pulling a ball back past the start takes it out of Objects.
    std::vector<Ball*> ahead(Objects.begin(),
                             Objects.begin() + std::min<std::size_t>(index, Objects.size()));
    for (Ball* b : ahead)
        b->SetCurrentProgress(b->CurrentProgress() - Step);
    BallOfssetRestoring();
}

void BallsMovementAndGenerator::BallOfssetRestoring() {
    int n = static_cast<int>(Objects.size());
    for (int b = 0; b < n - 2; ++b) {
        float d = Objects[b]->CurrentProgress() - Objects[b + 1]->CurrentProgress();
        if (d < Step) Objects[b]->SetCurrentProgress(Objects[b]->CurrentProgress() + (Step - d));
    }
}

void BallsMovementAndGenerator::BallOffsetEquality() {
    int n = static_cast<int>(Objects.size());
    for (int i = n - 2; i >= 0; --i) {
        if (std::fabs(Objects[i + 1]->CurrentProgress() - Objects[i]->CurrentProgress()) < Step) {
            Objects[i]->SetCurrentProgress(Objects[i + 1]->CurrentProgress() + Step);
        }
    }
}

void BallsMovementAndGenerator::Restore() {
    engine::World& w = gameObject().world();
    // Effects still playing go, and their merges with them: nothing would ever release
    // the balls they froze. Those balls are checked again once play goes on.
    std::vector<engine::WeakRef<Ball>> recheck;
    for (auto& m : merges_) {
        m->cancelled = true;
        if (auto* fx = m->effect.Get()) w.Destroy(fx);
        for (auto& ref : m->group) {
            if (Ball* b = ref.Get()) {
                b->inMerge = false;
                b->blockMovement = false;
                recheck.push_back(ref);
            }
        }
    }
    merges_.clear();

    int n = static_cast<int>(Objects.size());
    std::vector<Ball*> rear;
    for (int i = (n - 1) / 2; i <= n - 2; ++i)
        rear.push_back(Objects[i]);
    for (Ball* b : rear)
        Remove(b);

    // The stop flag follows the play holds: clear once the revive flow has given its holds
    // back, still set while the revive window or the countdown holds play.
    PlayHolds::Apply();
    BallOffsetEquality();
    for (Ball* b : Objects)
        b->Restore();
    // A frame later, when the cut effects are gone and have given the balls their pictures
    // back; a ball the revive removed is skipped.
    for (auto& ref : recheck)
        StartRoutine(DelayedCheck(ref, true));
}

void BallsMovementAndGenerator::Insert(bool isLeft, int index, Ball* ball) {
    if (!ball) return;
    // The free flight ends: off the simulation at once (its collider stays, now a static
    // trigger like every chain ball's); the body itself goes at the end of the frame.
    if (auto* body = ball->gameObject().GetComponent<engine::Rigidbody2D>()) {
        body->SetEnabled(false);
        gameObject().world().Destroy(body);
    }
    int at = std::clamp(index + (isLeft ? 1 : 0), 0, static_cast<int>(Objects.size()));
    Objects.insert(Objects.begin() + at, ball);
    ball->allBallsSpeed = allBallsSpeed_;
    onBallsCountReached.Raise(static_cast<std::int32_t>(Objects.size()));
    SetBallsNewDrawOrder();
    int k = IndexOf(ball);
    int n = static_cast<int>(Objects.size());
    float progress = 0;
    if (k == n - 1) {
        progress = n >= 2 ? Objects[k - 1]->CurrentProgress() - Step : 0;
    } else {
        progress = Objects[k + 1]->CurrentProgress();
    }
    ball->SetBezierCurve(Curve());
    ball->SetCurrentProgress(progress);
    // A ball set behind the start has already left the chain again; the rest still moves,
    // and the check still runs where it went in (clamped to the new tail).
    int now = IndexOf(ball);
    Shift(now >= 0 ? now : k);
    CheckLine(now >= 0 ? now : k);
}

void BallsMovementAndGenerator::Shift(int k) {
    int n = static_cast<int>(Objects.size());
    if (k < 0) return;
    if (k <= n - 2) Objects[k]->SetCurrentProgress(Objects[k]->CurrentProgress() + Step);
    std::vector<Ball*> ahead(Objects.begin(), Objects.begin() + std::min(k, n));
    for (Ball* b : ahead)
        b->SetCurrentProgress(b->CurrentProgress() + Step);
}

void BallsMovementAndGenerator::CheckLine(int insertedIndex) {
    // The routine's steps up to its first wait run inside this call.
    StartRoutine(CheckLineSegmented(insertedIndex));
}

std::vector<Ball*> BallsMovementAndGenerator::GetDefaultBallsMerge(int insertedIndex) const {
    std::vector<Ball*> group;
    int n = static_cast<int>(Objects.size());
    if (n == 0 || !Config) return group;
    int m = Config->General.BallsMerge;
    int i = std::clamp(insertedIndex, 0, n - 1);
    auto v = [&](int j) { return Objects[j]->CurrentValue(); };
    auto differ = [&](int a, int b) { return v(a) != v(b) && v(a) > 1 && v(b) > 1; };
    // A ball in a running merge is stepped over, and it is no neighbour to match either: the
    // next ball is matched against the last one the scan passed that is free (or the start).
    // Else a boost in a merge would join the 2 in front of it to the 4 behind it into a 6.
    if (!Objects[i]->inMerge) group.push_back(Objects[i]);
    for (int j = i, ref = i; j - 1 >= 0 && static_cast<int>(group.size()) < m; --j) {
        if (differ(j - 1, ref)) break;
        if (!Objects[j - 1]->inMerge) {
            group.insert(group.begin(), Objects[j - 1]);
            ref = j - 1;
        }
    }
    for (int j = i, ref = i; j + 1 < n && static_cast<int>(group.size()) < m; ++j) {
        if (differ(j + 1, ref)) break;
        if (!Objects[j + 1]->inMerge) {
            group.push_back(Objects[j + 1]);
            ref = j + 1;
        }
    }
    return group;
}

std::vector<Ball*> BallsMovementAndGenerator::GetBoostBallsMerge(int boostIndex) const {
    std::vector<Ball*> group;
    int n = static_cast<int>(Objects.size());
    if (n == 0) return group;
    int b = std::clamp(boostIndex, 0, n - 1);
    int from = std::clamp(b - BoostMergeCount, 0, n - 1);
    int to = std::clamp(b + BoostMergeCount, 0, n - 1);
    std::ostringstream ids;
    for (int i = from; i <= to; ++i) {
        if (Objects[i]->inMerge) continue;
        group.push_back(Objects[i]);
        ids << (group.size() > 1 ? " " : "") << Objects[i]->gameObject().GetInstanceID();
    }
    engine::Log::Info(engine::Format("boostIndex {0}", b));
    engine::Log::Info(
        engine::Format("form sequenceBalls return Count {0} Numbers {1}", group.size(), ids.str()));
    return group;
}

engine::Routine BallsMovementAndGenerator::CheckLineSegmented(int insertedIndex) {
    std::vector<Ball*> group = GetDefaultBallsMerge(insertedIndex);
    int t = static_cast<int>(group.size()) - 1;
    auto firstMergeBoost = [](const std::vector<Ball*>& g) {
        for (std::size_t i = 0; i < g.size(); ++i) {
            if (g[i]->CurrentValue() == 1) return static_cast<int>(i);
        }
        return -1;
    };
    int boostAt = firstMergeBoost(group);
    bool boost = boostAt >= 0;
    if (boost) {
        group = GetBoostBallsMerge(IndexOf(group[boostAt]));
        t = firstMergeBoost(group);
    }
    std::vector<std::int32_t> boostCalls;
    for (Ball* b : group) {
        auto* params = b->gameObject().GetComponent<BoostsExtraParameters>();
        std::int32_t raw = params ? params->BallValue() : b->CurrentValue();
        if (raw == -2 || raw == -1 || raw == 0) boostCalls.push_back(raw);
    }
    if (static_cast<int>(group.size()) < Config->General.BallsMerge) {
        LevelTarget* lt = levelTarget.Get();
        if (lt && lt->IsBonusLevel && lt->BonusLevelShotCount == 0) lt->Complete();
        co_return;
    }

    for (int i = 0; i < static_cast<int>(group.size()); ++i) {
        group[i]->inMerge = true;
        if (i != t) group[i]->blockMovement = true;
        group[i]->OnBeforeMerge.Raise();
    }

    engine::World& w = gameObject().world();
    std::size_t templateIndex = boost ? 1 : 0;
    engine::GameObject* effectObject = templateIndex < mergeAnimationTemplates.size()
                                           ? w.Instantiate(mergeAnimationTemplates[templateIndex])
                                           : nullptr;
    auto state = std::make_shared<MergeState>();
    for (Ball* b : group)
        state->group.emplace_back(b);
    state->effect.Reset(effectObject);
    merges_.push_back(state);
    engine::WeakRef<Ball> targetRef(group[t]);

    IMergeAnimation* effect =
        effectObject ? effectObject->GetComponent<IMergeAnimation>() : nullptr;
    if (effect) {
        effect->LaunchEffect(
            t, group, [state] { state->middle = true; }, [state] { state->ended = true; });
    } else {
        // No effect to play: collapse at the next check.
        state->middle = true;
        state->ended = true;
    }

    auto reachedMiddle = [state] { return state->middle || state->cancelled; };
    co_await engine::WaitUntil{reachedMiddle};
    if (state->cancelled) co_return;
    state->middle = false;
    {
        // A group ball taken away meanwhile (off screen, rolled back past the start) is
        // left out. What is left still merges if it is a group: the target and at least
        // BallsMerge balls. Otherwise the merge is called off: nothing is summed or scored,
        // the balls left get their pictures back and are checked again, as after a merge.
        std::vector<Ball*> live;
        for (auto& ref : state->group) {
            if (Ball* b = ref.Get(); b && !b->gameObject().IsDestroying() && IndexOf(b) >= 0) {
                live.push_back(b);
            }
        }
        Ball* target = targetRef.Get();
        bool whole = target && std::find(live.begin(), live.end(), target) != live.end() &&
                     static_cast<int>(live.size()) >= Config->General.BallsMerge;
        if (!whole) {
            CallOff(state);
            for (Ball* b : live)
                StartRoutine(DelayedCheck(engine::WeakRef<Ball>(b), true));
            co_return;
        }
        MergeResult result = CalculateMergeValue(live, boost);
        SendValuesOutside(result);
    }

    auto reachedEnd = [state] { return state->ended || state->cancelled; };
    co_await engine::WaitUntil{reachedEnd};
    if (state->cancelled) co_return;
    state->ended = false;
    if (auto* fx = state->effect.Get()) w.Destroy(fx);
    for (auto& ref : state->group) {
        if (Ball* b = ref.Get()) {
            b->inMerge = false;
            b->blockMovement = false;
        }
    }
    std::erase(merges_, state);
    for (std::int32_t kind : boostCalls)
        BoostsAdapter::BoostCall.Raise(kind);
    StartRoutine(DelayedCheck(targetRef));
}

void BallsMovementAndGenerator::CallOff(const std::shared_ptr<MergeState>& state) {
    state->cancelled = true;
    // The effect's own clean-up shows the balls it had hidden again.
    if (auto* fx = state->effect.Get()) gameObject().world().Destroy(fx);
    for (auto& ref : state->group) {
        if (Ball* b = ref.Get()) {
            b->inMerge = false;
            b->blockMovement = false;
        }
    }
    std::erase(merges_, state);
}

engine::Routine BallsMovementAndGenerator::DelayedCheck(engine::WeakRef<Ball> target,
                                                        bool onlyInChain) {
    co_await engine::NextFrame{};
    Ball* b = target.Get();
    int index = b ? IndexOf(b) : -1;
    if (onlyInChain && index < 0) co_return;
    CheckLine(index);
}

BallsMovementAndGenerator::MergeResult BallsMovementAndGenerator::CalculateMergeValue(
    const std::vector<Ball*>& group, bool boost) {
    MergeResult r;
    for (Ball* b : group)
        r.max = std::max(r.max, b->CurrentValue());
    if (boost) {
        auto it = std::find_if(group.begin(), group.end(),
                               [](Ball* b) { return b->CurrentValue() == 1; });
        r.target = it != group.end() ? *it : group.back();
        int p = 0;
        for (Ball* b : group) {
            if (b->CurrentValue() != 0) p += TruncatedLog2(b->CurrentValue());
        }
        r.newValue = p >= 31 ? INT32_MAX : (std::int32_t{1} << p);
    } else {
        r.target = group.back();
        std::int64_t sum = 0;
        for (Ball* b : group)
            sum += b->CurrentValue();
        r.newValue = static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
    }
    engine::Log::Info(
        engine::Format("Index {0} sequenceBalls {1}", IndexOf(r.target), group.size()));
    engine::Log::Info(engine::Format("Target {0}", r.target->gameObject().GetInstanceID()));
    for (Ball* b : group) {
        if (b == r.target) continue;
        engine::Log::Info(engine::Format("Remove {0}", b->gameObject().GetInstanceID()));
        Remove(b);
    }
    onMerge.Raise();
    r.target->SetCurrentValue(r.newValue);
    return r;
}

void BallsMovementAndGenerator::SendValuesOutside(const MergeResult& result) {
    if (!(result.max < result.newValue)) return;
    GameManager::AddScore(result.newValue);
    GameManager::OnScoreGetEvent.Raise(GameManager::Score());
    GameManager::OnNewBallValueGet.Raise(result.newValue);
    // The merged ball and what it scored: in a union merge the group's last ball has just been
    // removed, still showing its old value.
    engine::Color color;
    if (auto* body = result.target->BallRenderer()) color = body->color;
    onMergeColorAndScore.Raise(color, result.newValue);
}

}  // namespace game
