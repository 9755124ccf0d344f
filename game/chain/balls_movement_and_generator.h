#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_event.h"
#include "engine/core/template.h"
#include "engine/math/color.h"

namespace engine {
class BezierCurve;
class GameObject;
}  // namespace engine

namespace game {

class Ball;
class GameConfig;
class LevelTarget;

/// The chain owner. Keeps the balls on the chain path (`Objects`, head first: index 0 is
/// nearest the end), spawns at the path's start, decides which balls advance, inserts fired
/// balls, resolves merges and their cascades, and restores the chain after a revive.
class BallsMovementAndGenerator : public engine::Component {
public:
    /// The chain owner of the running level; set when it wakes.
    static engine::WeakRef<BallsMovementAndGenerator> instance;

    engine::WeakRef<LevelTarget> levelTarget;
    const GameConfig* Config = nullptr;
    engine::Template BallTemplate;
    std::vector<Ball*> Objects;  // head first; balls leave it before they are destroyed
    /// [0] the default merge effect, [1] the boost merge effect.
    std::vector<engine::Template> mergeAnimationTemplates;
    engine::SceneEvent<> onMerge;
    engine::SceneEvent<engine::Color, std::int32_t> onMergeColorAndScore;
    /// One spacing as a fraction of the path length, rounded to 4 decimals.
    float Step = 0;
    /// Raised with the ball count after every insertion and removal.
    engine::SceneEvent<std::int32_t> onBallsCountReached;
    /// Raised by a ball whose progress became exactly 1.
    engine::SceneEvent<float> onLastBallReachedProgress;
    /// Raised after every spawn; the start hole subscribes.
    engine::Notification<> onBallSpawned;

    engine::BezierCurve* Curve() const;
    void SetCurve(engine::BezierCurve* curve);
    /// The current chain owner's spawn list, or none without a chain owner.
    static engine::Notification<>* OnBallSpawned();

    float AllBallsSpeedCoefficient() const { return allBallsSpeed_; }
    /// Stores it and copies it into every chain ball (boosts set it, also below zero).
    void SetAllBallsSpeedCoefficient(float v);
    std::int32_t BoostMergeCount = 1;  // reach of a boost merge on each side
    bool InCascade = false;
    /// The current chain owner's InCascade.
    static bool SlowDown();

    /// Takes a ball out of the chain, destroys it and pulls the part ahead back one spacing.
    void Remove(int index);
    void Remove(Ball* ball);
    /// Takes a ball out of the chain and destroys it, leaving the gap.
    void RemoveWithoutShift(int index);
    void RemoveWithoutShift(Ball* ball);
    /// The revive: removes the rear half of the chain except its tail, restarts play.
    void Restore();

    /// Puts a fired ball next to the chain ball at `index`: behind it when `isLeft`.
    void Insert(bool isLeft, int index, Ball* ball);
    /// Starts a merge check at a chain index.
    void CheckLine(int insertedIndex);
    std::vector<Ball*> GetDefaultBallsMerge(int insertedIndex) const;
    std::vector<Ball*> GetBoostBallsMerge(int boostIndex) const;

    /// Spacing repair from the head backwards (the last pair is not examined).
    void BallOfssetRestoring();
    /// Spacing repair from the tail forwards.
    void BallOffsetEquality();
    void CheckMoveState();
    void SetBallsNewDrawOrder();
    int IndexOf(const Ball* ball) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct MergeResult {
        Ball* target = nullptr;
        std::int32_t max = 0;
        std::int32_t newValue = 0;
    };
    /// Shared with the effect's callbacks, which may outlive the routine.
    struct MergeState {
        bool middle = false;     // the effect reached its middle
        bool ended = false;      // the effect ended
        bool cancelled = false;  // the revive took the effect away
        std::vector<engine::WeakRef<Ball>> group;
        engine::WeakRef<engine::GameObject> effect;
    };

    void Spawn();
    void Remove(int index, bool closeGap);
    void PreShift(int index);
    void Shift(int index);
    engine::Routine CheckLineSegmented(int insertedIndex);
    /// One frame later, CheckLine at the ball's index; `onlyInChain` skips a ball that has
    /// left the chain (the cascade's check runs at the clamped index regardless).
    engine::Routine DelayedCheck(engine::WeakRef<Ball> target, bool onlyInChain = false);
    /// Ends a merge before its middle: releases its balls, takes its effect away.
    void CallOff(const std::shared_ptr<MergeState>& state);
    MergeResult CalculateMergeValue(const std::vector<Ball*>& group, bool boost);
    void SendValuesOutside(const MergeResult& result);
    void DestroyBall(Ball* ball);

    engine::WeakRef<engine::BezierCurve> levelCurve_;
    float allBallsSpeed_ = 1;
    std::vector<std::shared_ptr<MergeState>> merges_;
};

}  // namespace game
