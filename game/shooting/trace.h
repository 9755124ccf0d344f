#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/physics/layer_mask.h"
#include "game/shooting/ball_struct.h"

namespace engine {
class LineRenderer;
}

namespace game {

class Ball;
class TraceTarget;

/// The aim preview: from the shooter along the aim, bounced once off each ricochet wall, up to
/// the first chain ball, drawn as dashed segments with a ghost of the loaded ball where it
/// would touch. Rebuilt from scratch on every finger move.
///
/// Wiring: the shooter's onPress to ShowTrace, onHoldAndMove to OnHoldAndMove, onPull to
/// HideTrace.
class Trace : public engine::Component {
public:
    using BallStruct = game::BallStruct;

    /// How far one straight piece of the path is looked along.
    static constexpr float kCastDistance = 10;
    /// Length of the open end of a path that meets no ball.
    static constexpr float kExtension = 20;
    /// Casts one DefinePoints may make; only a path through many underground zones gets near.
    static constexpr int kMaxCasts = 64;

    engine::WeakRef<TraceTarget> currentTarget;  // the ghost shown, if any
    engine::WeakRef<engine::LineRenderer> line;  // segment template: look, width, tiling
    std::vector<engine::WeakRef<engine::LineRenderer>> lines;  // the segments shown
    /// What the aim cast hits: walls, chain balls and underground zones live on "Target".
    engine::LayerMask TargetLayer = engine::LayerMask::FromLayer(engine::Layers::Target);
    float traceOffset = 0.9f;               // the ghost sits this far before the last point
    float traceRaycastCircleRadius = 0.3f;  // radius of the cast circle
    engine::Template traceTargetTemplate;   // the ghost

    /// Shows the ghost (made from the template when there is none) and places it.
    void ShowTrace(const BallStruct& ball, engine::Ray2D dir);
    /// Recomputes the path, redraws the segments and moves the ghost.
    void OnHoldAndMove(engine::Ray2D ray);
    /// Removes the ghost and every segment.
    void HideTrace();
    /// The corner points of the path (z = 0): the ray's origin first, the end last.
    std::vector<engine::Vector3> DefinePoints(engine::Ray2D ray);
    /// Replaces the drawn segments by one "Line" object per pair of consecutive points.
    void SetPoints(const std::vector<engine::Vector3>& points);

    /// The ball the last DefinePoints ended on, or none.
    Ball* LastHitBall() const { return lastHitBall_.Get(); }
    /// Circle casts the last DefinePoints made.
    int LastCastCount() const { return lastCastCount_; }

private:
    struct PathState;
    void Follow(engine::Ray2D ray, PathState& state);
    void PlaceGhost(const std::vector<engine::Vector3>& points);
    void DestroySegments();

    engine::WeakRef<Ball> lastHitBall_;
    int lastCastCount_ = 0;
};

}  // namespace game
