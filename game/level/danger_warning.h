#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"
#include "engine/math/color.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class BallsMovementAndGenerator;
class ManyBalls;

/// Warns before a loss: as the chain's head nears the end hole, or the chain nears the most
/// balls its path holds, the end hole and the launcher ring pulse red, faster and deeper the
/// closer the loss. Reads the chain each frame; pulses on game time, so a held game holds the
/// pulse too. When the danger passes, every pulsing renderer gets its own colour back.
class DangerWarning : public engine::Component {
public:
    engine::WeakRef<BallsMovementAndGenerator> chain;
    engine::WeakRef<ManyBalls> manyBalls;  // optional: the ball limit of the level
    float warnSpacings = 6;  // danger begins this many ball spacings before the end hole
    int warnBalls = 5;       // and this many balls below the limit
    engine::Color dangerColor = engine::Color::Hex(0xff2a3c);
    float calmPulseRate = 1.2f;   // pulses per second as the warning begins
    float brinkPulseRate = 3.5f;  // pulses per second one step from the loss
    bool pulseEndHole = true;     // finds the level's end hole once it is built

    /// Raised with true when the warning starts and false when the danger has passed.
    engine::SceneEvent<bool> onDangerChanged;

    /// A renderer that pulses while in danger; its colour now is its calm colour.
    void AddPulse(engine::SpriteRenderer* renderer);
    /// 0 while safe, rising to 1 as the loss comes one step away.
    float Danger() const { return danger_; }
    bool InDanger() const { return danger_ > 0; }
    /// How red the pulsing renderers are this frame, 0..1.
    float PulseAmount() const { return pulse_; }

    /// The danger the chain shows now, as Update computes it.
    float MeasureDanger() const;

    void Update() override;
    void OnDestroy() override;

private:
    struct Pulse {
        engine::WeakRef<engine::SpriteRenderer> renderer;
        engine::Color calm;
    };
    void FindEndHole();
    void Paint(float amount);

    std::vector<Pulse> pulses_;
    bool endHoleFound_ = false;
    int searches_ = 0;  // frames spent looking for the end hole; a closed level has none
    float danger_ = 0;
    float pulse_ = 0;
    float phase_ = 0;  // radians of the pulse
};

}  // namespace game
