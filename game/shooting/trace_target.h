#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "game/shooting/ball_struct.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace game {

/// The ghost of the loaded ball, drawn where the aim trace says it would touch.
class TraceTarget : public engine::Component {
public:
    engine::WeakRef<engine::GameObject> trans;  // the object that is moved
    engine::WeakRef<engine::SpriteRenderer> glow;
    engine::WeakRef<engine::SpriteRenderer> ball;
    engine::WeakRef<engine::TextRenderer> value;

    /// Sprite and glow take the block colour (each keeps its own transparency, so the ghost
    /// stays see-through); the text shows the value in decimal in the text colour.
    void SetVisual(const BallStruct& ballStruct);
    void SetPosition(engine::Vector3 pos);
};

}  // namespace game
