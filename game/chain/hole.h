#pragma once

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/tween/sequence.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
class World;
}  // namespace engine

namespace game {

class BallsMovementAndGenerator;

/// A path end marker: the start hole the balls come out of (it pulses at every spawn) or
/// the end hole they roll into.
class Hole : public engine::Component {
public:
    engine::WeakRef<engine::SpriteRenderer> rimRenderer;  // the ring round the hole
    engine::WeakRef<engine::SpriteRenderer> pitRenderer;  // the hole itself
    engine::Transform* hole = nullptr;                    // scaled by the spawn pulse
    engine::Color rimStartColor = engine::Color::Hex(0x3a4260);
    engine::Color pitStartColor = engine::Color::Hex(0xc8d0e8);
    engine::Color rimEndColor = engine::Color::Hex(0x7a1f2b);
    engine::Color pitEndColor = engine::Color::Hex(0xe06070);
    engine::WeakRef<engine::GameObject> endSprite;          // shown only on the end marker
    engine::Vector3 restingScale = engine::Vector3::One();  // the hole's scale at Start
    bool IsEndPoint = false;

    /// Start look; pulses at every spawn of the chain owner until destroyed.
    void SetStart();
    /// End look: the end-only sprite instead of the hole.
    void SetEnd();
    /// Squeeze the hole to 0.8 of its resting scale in 0.2 s and back in 0.2 s.
    void PlaySpawnAnimation();

    /// Seconds of each half of the spawn pulse.
    static constexpr float kPulseHalfSeconds = 0.2f;
    static constexpr float kPulseScale = 0.8f;

    void Start() override;

    /// The marker template's object tree: "Hole Marker" (Hole) with the hole ("Hole": rim
    /// and pit sprites) and the end-only sprite ("End", hidden).
    static engine::GameObject* BuildTemplate(engine::World& world);

private:
    engine::Connection spawnListener_;  // ends with the marker
    engine::Sequence pulse_;
    bool hasStarted_ = false;
};

}  // namespace game
