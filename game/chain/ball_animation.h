#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"

namespace engine {
class GameObject;
}

namespace game {

/// A ball's appear animation: the picture stays hidden until its follower has set it free,
/// then pops from 0.7 of its size to full size in 0.3 s.
class BallAnimation : public engine::Component {
public:
    engine::WeakRef<engine::GameObject> ballTransform;  // the picture
    engine::Vector3 originalScale = engine::Vector3::One();

    static constexpr float kStartScale = 0.7f;
    static constexpr float kSeconds = 0.3f;

    void OnEnable() override;

private:
    engine::Routine Appear();
};

}  // namespace game
