#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class GameConfig;

/// Makes a ball's picture follow the ball's exact position with critically damped
/// smoothing, so pushes along the chain look elastic.
class LinkObjectWithPoint : public engine::Component {
public:
    const GameConfig* Config = nullptr;
    engine::WeakRef<engine::GameObject> LinkPoint;     // the exact position to follow
    engine::WeakRef<engine::GameObject> VisualObject;  // the picture
    engine::Vector3 CurrentSpeed;                      // smoothing velocity state
    float BallsMovementDelayTime = 0;

    engine::Transform* BasePoint() const;
    engine::Transform* VisualPoint() const;

    /// Destroys the picture, then this follower's own object (the whole ball).
    void DestroyObject();
    engine::Vector3 GetMoveDirection() const;
    engine::Vector3 GetVisualObjectPosition() const;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game
