#pragma once

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_event.h"
#include "engine/core/template.h"
#include "engine/math/ray.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/shooting/ball_struct.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class Ball;
class BallsMovementAndGenerator;
class GameConfig;

/// The launcher at the bottom of the field. It holds one loaded ball, turns towards the
/// finger while it is down, fires the ball along the aim when it is lifted and reloads after
/// a delay (in one-shot mode only after a miss). It also slows the chain while a cascade or a
/// tutorial runs, until the finger holds it.
///
/// The input surface (ShooterInput) calls OnPress, HoldAndMove and Pull; the aim trace
/// listens to onPress, onHoldAndMove and onPull.
class PlayerControlAndShooting : public engine::Component {
public:
    const GameConfig* Config = nullptr;
    engine::WeakRef<engine::GameObject> SpawnPoint;  // the loaded ball is made its child
    engine::Template BallTemplate;
    engine::SceneEvent<> onShoot;                           ///< after every shot
    engine::SceneEvent<engine::Ray2D> onHoldAndMove;        ///< every move while the finger is down
    engine::SceneEvent<> onPull;                            ///< the finger was lifted
    engine::SceneEvent<BallStruct, engine::Ray2D> onPress;  ///< press and every move
    engine::SceneEvent<> onMiss;                            ///< a shot ball was missed
    /// World units the loaded ball is pushed out along the aim on every press.
    float holdDistance = 0.12f;
    /// The chain owner; the class-wide instance when empty.
    engine::WeakRef<BallsMovementAndGenerator> ballsGenerator;
    bool isMissed = false;                // set by a miss, consumed by the one-shot reload
    engine::WeakRef<engine::Camera> Cam;  // the main camera, taken at start
    engine::WeakRef<Ball> CurrentBall;    // the loaded ball, if any
    int ballDefaultRenderOrder = 0;
    engine::Vector3 ballDefaultScale = engine::Vector3::One();

    /// The shooter's world position, captured when it is created; connectors read it.
    static engine::Vector3 position;
    /// A loaded or flying ball was destroyed without joining the chain. Cleared entirely when
    /// a shooter is destroyed.
    static engine::Notification<> OnBallMissed;
    /// Whether a tutorial is running (slows the chain like a cascade): the frame tutorial's
    /// flag; tests may put their own in its place.
    static bool (*IsTutorActive)();

    /// One-shot mode: reload only after a miss.
    bool isOneShot() const { return isOneShot_; }
    void SetIsOneShot(bool value) { isOneShot_ = value; }

    /// The finger went down: turn, push the loaded ball out, report it.
    void OnPress();
    /// The finger moved while down: turn, report the aim and the ball.
    void HoldAndMove();
    /// The finger was lifted: fire along the aim unless a cascade runs.
    void Pull();
    /// Fires the loaded ball with `direction` as an impulse; nothing for a zero direction.
    void Shoot(engine::Vector2 direction);
    /// Loads a new ball (destroying a loaded one first).
    void Spawn();

    /// The aim ray towards the pointer's world point (zero direction on the shooter).
    engine::Ray2D AimRay() const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    BallsMovementAndGenerator* Chain() const;
    bool InCascade() const;
    /// False while input is ignored: cascade, stopped play, no camera.
    bool AcceptsInput() const;
    /// The pointer's world point, at the camera's depth.
    engine::Vector3 PointerWorld() const;
    void TurnTowards(engine::Vector3 p);
    void ReportBall(engine::Ray2D ray);
    engine::Routine Reload();

    bool isOneShot_ = false;
};

}  // namespace game
