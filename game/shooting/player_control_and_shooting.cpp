/*
 * Runs the loaded ball through a cycle: Spawn makes it, OnPress and HoldAndMove aim it, Pull turns
 * the aim into an impulse, and Shoot releases it and starts Reload, which waits and calls Spawn
 * again. CurrentBall ties the steps together: it is empty between a shot and the next spawn, and
 * shots and ball reports do nothing meanwhile. Spawn saves the draw order and scale that Shoot
 * puts back. Apart from this cycle, LateUpdate sets the chain's hold speed each frame.
 */
#include "game/shooting/player_control_and_shooting.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/chain/ball.h"
#include "game/chain/ball_values.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/game_config.h"
#include "game/chain/start_game_accelerator.h"
#include "game/level/game_manager.h"
#include "game/shooting/connector.h"
#include "game/tutorial/tutorial.h"

namespace game {

engine::Vector3 PlayerControlAndShooting::position;
engine::Notification<> PlayerControlAndShooting::OnBallMissed;
// Reads the flag anew on each call; LateUpdate takes a null pointer here as no tutorial.
bool (*PlayerControlAndShooting::IsTutorActive)() = [] { return Tutorial::IsTutorActive; };

namespace {

constexpr int kLoadedBallOrder = 102;      // above everything else in the field
constexpr float kLoadedBallScale = 1.1f;   // the loaded ball is shown a little larger
constexpr float kCascadeHoldSpeed = 0.4f;  // the chain creeps while a cascade runs

}  // namespace

BallsMovementAndGenerator* PlayerControlAndShooting::Chain() const {
    if (BallsMovementAndGenerator* g = ballsGenerator.Get()) return g;
    return BallsMovementAndGenerator::instance.Get();
}

bool PlayerControlAndShooting::InCascade() const {
    BallsMovementAndGenerator* chain = Chain();
    return chain && chain->InCascade;
}

bool PlayerControlAndShooting::AcceptsInput() const {
    return !InCascade() && !GameManager::IsGameStopped && Cam.Get();
}

engine::Vector3 PlayerControlAndShooting::PointerWorld() const {
    engine::Camera* cam = Cam.Get();
    // With no camera the pointer falls on the shooter itself, so the aim has no direction.
    if (!cam) return transform().Position();
    engine::Vector3 p = cam->ScreenToWorldPoint(gameObject().world().input().pointerPosition());
    // The point sits at the camera's depth, as a perspective-free screen point would.
    p.z = cam->transform().Position().z;
    return p;
}

engine::Ray2D PlayerControlAndShooting::AimRay() const {
    engine::Vector2 origin = transform().Position().XY();
    return {origin, (PointerWorld().XY() - origin).Normalized()};
}

void PlayerControlAndShooting::TurnTowards(engine::Vector3 p) {
    engine::Vector3 here = transform().Position();
    // A pointer straight to the right (dx 1, dy 0) gives atan2(-1, 0), or -90 degrees, which turns
    // up to (1, 0).
    float dx = p.x - here.x;
    float dy = p.y - here.y;
    // Keeps the last rotation; atan2 of two zeros would snap the shooter upright.
    if (dx == 0 && dy == 0) return;
    // Up is (-sin r, cos r) for a rotation r.
    transform().SetRotation(std::atan2(-dx, dy) * engine::Mathf::Rad2Deg);
}

void PlayerControlAndShooting::ReportBall(engine::Ray2D ray) {
    Ball* ball = CurrentBall.Get();
    if (!ball) return;
    BallStruct report;
    // Without a config or a matching digit the report keeps its default values, but it is still
    // raised.
    if (const DigitStruct* digit =
            Config ? FindDigit(Config->Digits, ball->CurrentValue()) : nullptr) {
        report = {digit->Value, digit->BlockColor, digit->TextColor};
    }
    onPress.Raise(report, ray);
}

void PlayerControlAndShooting::OnPress() {
    if (!AcceptsInput()) return;
    engine::Vector3 p = PointerWorld();
    TurnTowards(p);
    if (Ball* ball = CurrentBall.Get()) {
        engine::Vector3 offset = p - transform().Position();
        float length = offset.Magnitude();
        // Scaling by holdDistance / length makes the push equally long however far the pointer is:
        // an offset of (0, 6, 0) with 0.12 adds (0, 0.12, 0). The length check keeps the division
        // away from zero.
        if (length > 1e-6f) ball->transform().localPosition += offset * (holdDistance / length);
    }
    ReportBall(AimRay());
}

void PlayerControlAndShooting::HoldAndMove() {
    if (!AcceptsInput()) return;
    TurnTowards(PointerWorld());
    engine::Ray2D ray = AimRay();
    onHoldAndMove.Raise(ray);
    ReportBall(ray);
}

void PlayerControlAndShooting::Pull() {
    // In a cascade listeners still hear that the finger was lifted, but the ball stays loaded.
    // Stopped play or a missing camera raises nothing.
    if (InCascade()) {
        onPull.Raise();
        return;
    }
    if (GameManager::IsGameStopped || !Cam.Get()) return;
    // The aim is taken before onPull is raised, so what listeners do cannot change this shot.
    engine::Ray2D ray = AimRay();
    onPull.Raise();
    // A missing config gives zero force, which Shoot ignores, leaving the ball loaded.
    Shoot(ray.direction * (Config ? Config->Shooting.ShootForce : 0.0f));
}

void PlayerControlAndShooting::Shoot(engine::Vector2 direction) {
    Ball* ball = CurrentBall.Get();
    if (direction == engine::Vector2{} || !ball) return;
    // Undoes the raised order and larger scale that Spawn gave the loaded ball.
    ball->SetRendererOrder(ballDefaultRenderOrder);
    if (engine::SpriteRenderer* sprite = ball->BallRenderer())
        sprite->transform().localScale = ballDefaultScale;
    ball->SetZeroElastic();

    engine::GameObject& o = ball->gameObject();
    // Detached from the spawn point, the ball no longer follows the shooter's turns.
    o.transform().SetParent(nullptr);
    auto* body = o.GetComponent<engine::Rigidbody2D>();
    if (!body) body = o.AddComponent<engine::Rigidbody2D>();
    // Zero gravity keeps the flight on the straight line of the aim.
    body->SetGravityScale(0);
    body->SetFreezeRotation(true);
    body->AddForce(direction, engine::ForceMode2D::Impulse);

    ball->SetIsAttachedtoPlayer(false);
    o.layer = engine::Layers::NameToLayer("Target");
    CurrentBall.Reset();
    // Started after the ball has left the shooter, so a reload that is due at once cannot
    // take the fired ball for a loaded one.
    StartRoutine(Reload());
    onShoot.Raise();
}

engine::Routine PlayerControlAndShooting::Reload() {
    // The mode is read once per reload; changing it during the wait affects only the next one.
    if (!isOneShot_) {
        co_await engine::WaitSeconds(Config ? Config->Shooting.NextBallSpawnDelay : 0.0f);
    } else {
        auto missed = [this] { return isMissed; };
        co_await engine::WaitUntil{missed};
        // Cleared so that one miss pays for one reload; the next shot needs its own.
        isMissed = false;
    }
    Spawn();
}

void PlayerControlAndShooting::Spawn() {
    if (Ball* loaded = CurrentBall.Get()) loaded->ForceDestroy();
    CurrentBall.Reset();
    engine::GameObject* parent = SpawnPoint.Get();
    engine::GameObject* o =
        gameObject().world().Instantiate(BallTemplate, parent ? &parent->transform() : nullptr);
    Ball* ball = o ? o->GetComponent<Ball>() : nullptr;
    // CurrentBall is already empty here, so a failed spawn leaves nothing to shoot.
    if (!ball) return;
    CurrentBall.Reset(ball);
    BallsMovementAndGenerator* chain = Chain();
    int count = chain ? static_cast<int>(chain->Objects.size()) : 0;
    // Gives the ball its in-flight order, saved below before the loaded order replaces it: 50
    // chain objects give 50, an empty or missing chain gives 2.
    ball->SetRendererOrder(std::max(count, 2));
    engine::SpriteRenderer* sprite = ball->BallRenderer();
    if (sprite) sprite->transform().SetRotation(0);
    o->transform().localPosition = {};
    o->AddComponent<Connector>();
    ball->SetIsAttachedtoPlayer(true);
    o->layer = engine::Layers::NameToLayer("Default");
    // Must run before the order and scale are raised, or Shoot would restore the loaded look and
    // the ball would fly enlarged.
    if (sprite) {
        ballDefaultRenderOrder = sprite->sortingOrder;
        ballDefaultScale = sprite->transform().localScale;
    }
    ball->SetRendererOrder(kLoadedBallOrder);
    if (sprite) sprite->transform().localScale = ballDefaultScale * kLoadedBallScale;
}

void PlayerControlAndShooting::Awake() {
    position = transform().Position();
}

void PlayerControlAndShooting::Start() {
    Cam.Reset(engine::Camera::MainIn(gameObject().world()));
    Spawn();
    OnBallMissed.Connect(this, [this] {
        // A ball going down with the scene reaches a shooter that is going too.
        if (gameObject().IsDestroying()) return;
        onMiss.Raise();
        isMissed = true;
    });
}

void PlayerControlAndShooting::LateUpdate() {
    StartGameAccelerator* accelerator = StartGameAccelerator::instance.Get();
    if (!accelerator) return;
    bool tutor = IsTutorActive && IsTutorActive();
    // Either condition is enough. The hold speed is then 1 with the pointer down and 0.4 with it
    // up, and it returns to 1 on the first frame when neither holds.
    if (tutor || BallsMovementAndGenerator::SlowDown()) {
        accelerator->SetAccelerateSpeed(1);
        accelerator->SetHoldSpeed(gameObject().world().input().pointerHeld() ? 1.0f
                                                                             : kCascadeHoldSpeed);
    } else {
        accelerator->SetHoldSpeed(1);
    }
}

}  // namespace game
