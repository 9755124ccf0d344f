#pragma once

#include "engine/core/object.h"
#include "engine/math/vector2.h"

namespace engine {
class GameObject;
class RectTransform;
class World;
}  // namespace engine

namespace game {

/// What a tutorial points at: an object of the field (a ball, the end hole) or a UI element
/// (the goals). Reads as unset once its object is gone.
struct TutorialTarget {
    engine::WeakRef<engine::GameObject> field;  // followed through the main camera
    engine::WeakRef<engine::RectTransform> ui;  // its shown children, or itself
    float fieldRadius = 0.5f;                   // world units round a field object

    static TutorialTarget Field(engine::GameObject* object, float radius);
    static TutorialTarget Ui(engine::RectTransform* rect);

    bool IsSet() const;
    /// The target as a circle in logical screen pixels; false when it is gone, inactive or
    /// there is no camera to see a field object through.
    bool ScreenCircle(const engine::World& world, engine::Vector2& centre, float& radius) const;
};

}  // namespace game
