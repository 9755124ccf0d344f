#pragma once

#include <cstdint>
#include <deque>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_event.h"
#include "engine/core/template.h"

namespace engine {
class BandRenderer;
class BezierCurve;
}  // namespace engine

namespace game {

class GameConfig;
class QueueBall;

/// Shows a value queue on screen: a row of queue balls sliding along a small path (built
/// from the drawn band) towards where the balls appear. The scene wires the queue's
/// onEnqueue to Add and its onDequeue to Remove.
class QueueWayCurve : public engine::Component {
public:
    const GameConfig* config = nullptr;  // for BallOffset
    /// Builds one queue ball; its root object carries a QueueBall.
    engine::Template ballTemplate;
    engine::WeakRef<engine::BandRenderer> shape;  // the drawn queue way; its points shape the path
    /// Raised when the queue way is ready.
    engine::SceneEvent<> onInit;
    engine::WeakRef<engine::BezierCurve> curve;        // the path, built at Start
    std::deque<engine::WeakRef<QueueBall>> queueBall;  // the shown balls, oldest first
    float Step = 0;               // one spacing as a fraction of the path, rounded to 4 decimals
    float startCurvePercent = 0;  // progress at which a new ball appears; kept in [0, 1]
    bool useStartLevelCoordinates = false;  // sit at the level's start hole
    float stepReduceCoefficient = 1;        // fraction of a spacing the balls move per value
    float zStartOffset = 3;                 // depth offset from the start hole

    /// Seconds a removed ball stays before it is destroyed.
    static constexpr float kRemoveDelay = 0.1f;

    /// Every shown ball moves on; a new one with value v appears at startCurvePercent.
    void Add(std::int32_t v);
    /// The oldest shown ball moves on and is destroyed kRemoveDelay seconds later.
    void Remove();

    void Start() override;

private:
    void BuildCurve();
    float ShiftDelta() const { return stepReduceCoefficient * Step; }
    engine::Routine DestroyLater(engine::WeakRef<QueueBall> ball);
};

}  // namespace game
