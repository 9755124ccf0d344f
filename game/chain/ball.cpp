/*
 * Moves a ball along the chain's curve and reports to the chain owner when it reaches the end or
 * is pushed back past the start. Each Update turns speed into a step of progress, and
 * ApplyProgress clamps it, reports, samples the curve and places the object. Start draws the
 * ball's first value from the shooter's or the field's source.
 */
#include "game/chain/ball.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/mathf.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/chain/ball_look.h"
#include "game/chain/ball_values.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/game_config.h"
#include "game/chain/i_get_field_ball.h"
#include "game/chain/i_get_player_ball.h"
#include "game/chain/link_object_with_point.h"
#include "game/chain/start_game_accelerator.h"
#include "game/level/game_manager.h"
#include "game/shooting/player_control_and_shooting.h"

namespace game {

void Ball::SetCurrentProgress(float p) {
    ApplyProgress(p, false);
}

void Ball::ApplyProgress(float p, bool keepPlace) {
    BallsMovementAndGenerator* owner = BallsMovementAndGenerator::instance.Get();
    // The progress has to fall, so a ball set to 0 while already at 0 stays in the chain. A
    // merging ball stays as well.
    if (p <= 0 && p < currentProgress_ && !inMerge) {
        // Pushed back past the start (roll-back): it leaves the chain.
        if (owner) owner->RemoveWithoutShift(this);
        engine::Log::Info(engine::Format("Remove {0} {1} {2}", p, currentProgress_,
                                         gameObject().GetInstanceID()));
    }
    currentProgress_ = engine::Mathf::Clamp01(p);
    // Clamping makes any p of 1 or more exactly 1, so the equality holds. The report comes before
    // the blockMovement check, so a blocked ball still sends it.
    if (currentProgress_ == 1.0f && owner) owner->onLastBallReachedProgress.Raise(1.0f);
    if (blockMovement) return;
    engine::BezierCurve* curve = bezierCurve_.Get();
    if (!curve) return;
    // Only the repeat call from Update may skip; SetCurrentProgress samples afresh each time, so
    // it follows a curve that has changed shape.
    if (keepPlace && placedOn_ == curve && placedProgress_ == currentProgress_) return;
    // The second sample lies 0.02 behind, held at the path's start: progress 0.01 looks back to 0,
    // and at 0 both points coincide, so Direction is zero.
    const float at[2] = {currentProgress_, engine::Mathf::Clamp01(currentProgress_ - 0.02f)};
    engine::Vector3 points[2];
    curve->GetPointsAt(at, points);
    engine::Vector3 here = points[0];
    Direction = (here - points[1]).XY();
    transform().SetPosition(here);
    if (auto* body = Renderer.Get()) body->transform().localRotation = 0;
    placedOn_ = curve;
    placedProgress_ = currentProgress_;
}

void Ball::Start() {
    isMoving_ = true;
    if (!takesFirstValue) return;
    // The attached flag picks the source, so it has to be set before Start runs.
    engine::World& w = gameObject().world();
    // The scene holds one source of each kind; without one the ball keeps what it has.
    if (isAttachedToPlayer_) {
        if (auto sources = w.FindObjectsOfType<IGetPlayerBall>(); !sources.empty()) {
            SetCurrentValue(sources.front()->Grab());
        }
    } else if (auto sources = w.FindObjectsOfType<IGetFieldBall>(); !sources.empty()) {
        SetCurrentValue(sources.front()->Grab());
    }
}

void Ball::Update() {
    if (GameManager::IsGameStopped || !isMoving_) return;
    engine::BezierCurve* curve = bezierCurve_.Get();
    if (!curve) return;
    float length = curve->length();
    if (length <= 0) return;
    // Dividing by length turns units per second into progress per second: a combined speed of 2 on
    // a path 40 long gives 0.05, or 20 seconds end to end.
    float speed = (1.0f / length) * allBallsSpeed * Config->General.BallSpeed *
                  StartGameAccelerator::SpeedFactor();
    SetCurrentProgress(currentProgress_ + engine::Time::deltaTime() * speed);
    // Set once more, clamped: the place is the one just sampled, only the end report repeats.
    ApplyProgress(engine::Mathf::Clamp01(currentProgress_), true);
}

void Ball::Restore() {
    ApplyValue();
    if (engine::Transform* t = BallText()) t->localScale = {0.4f, 0.4f, 0.4f};
}

}  // namespace game
