#pragma once

#include <cstdint>

#include "engine/core/object.h"
#include "engine/core/scene_event.h"
#include "engine/math/vector2.h"
#include "game/chain/numbered_ball.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace game {

/// One numbered ball: loaded in the shooter, flying, or riding the chain path at a progress.
/// Its picture (body, glow, icon, number) is a separate object that follows it smoothly.
class Ball : public NumberedBall {
public:
    engine::WeakRef<engine::SpriteRenderer> Icon;  // the boost icon
    engine::Vector2 Direction;  // movement along the path over the last 0.02 of progress
    bool inMerge = false;
    bool blockMovement = false;  // progress still changes but the object stays
    /// Raised when the ball enters a merge.
    engine::SceneEvent<> OnBeforeMerge;
    /// The chain's global speed coefficient, copied in by the chain owner.
    float allBallsSpeed = 1;
    /// Cleared for a ball given its value before it starts (a scripted insertion), so that
    /// it does not take one from a queue.
    bool takesFirstValue = true;

    bool IsMoving() const { return isMoving_; }
    void SetIsMoving(bool v) { isMoving_ = v; }
    bool IsAttachedtoPlayer() const { return isAttachedToPlayer_; }
    void SetIsAttachedtoPlayer(bool v) { isAttachedToPlayer_ = v; }

    float CurrentProgress() const { return currentProgress_; }
    /// Clamps to [0, 1] and places the ball; a ball pushed back past the start leaves the
    /// chain, and reaching exactly 1 tells the chain owner.
    void SetCurrentProgress(float p);

    engine::TextRenderer* BallVisualText() const { return Text.Get(); }
    engine::SpriteRenderer* BallVisualIcon() const { return Icon.Get(); }

    /// Re-applies the value and shrinks the number to 0.4 (after a revive).
    void Restore();

    void Start() override;
    void Update() override;

private:
    /// The setter's work; `keepPlace` skips re-sampling the path when the ball already
    /// stands at this progress on this path.
    void ApplyProgress(float p, bool keepPlace);

    bool isMoving_ = false;
    // Where the ball was last placed: its progress and path then.
    float placedProgress_ = -1;
    const engine::BezierCurve* placedOn_ = nullptr;
    bool isAttachedToPlayer_ = false;
};

}  // namespace game
