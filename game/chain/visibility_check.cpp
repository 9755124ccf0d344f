/*
 * Checks on every update whether the ball's sprite is still in view and removes the ball once it
 * is not. A ball found in the chain goes out through the chain's own Remove; any other is
 * destroyed directly.
 */
#include "game/chain/visibility_check.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/chain/ball.h"
#include "game/chain/balls_movement_and_generator.h"

namespace game {

void VisibilityCheck::Start() {
    Cam.Reset(engine::Camera::main());
}

void VisibilityCheck::Update() {
    engine::SpriteRenderer* r = Renderer.Get();
    engine::Camera* cam = Cam.Get();
    BallsMovementAndGenerator* owner = BallsMovementAndGenerator::instance.Get();
    // Without a chain in the scene nothing is removed, not even a loose ball.
    if (!r || !cam || !owner || gameObject().IsDestroying()) return;
    if (cam->IsVisible(r->GetBounds())) return;
    Ball* ball = gameObject().GetComponent<Ball>();
    if (ball && owner->IndexOf(ball) >= 0) {
        owner->Remove(ball);
    } else if (ball) {
        ball->ForceDestroy();
    }
}

}  // namespace game
