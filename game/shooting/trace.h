#pragma once

#include <cstdint>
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
/// would join the chain. Rebuilt on every finger move.
///
/// The preview follows the centre of the fired ball, as the flight does: each cast looks to
/// the edge of the field (the camera's view), a bounce turns at the cast circle's centre on
/// the wall, and the last piece ends at the contact with the chain ball. The ghost sits on
/// the chain path in the gap the shot will take, in front of or behind the ball it meets,
/// by the connector's side rule at the moment of touch. A path that meets no ball keeps the
/// ghost traceOffset before its end.
///
/// Wiring: the shooter's onPress to ShowTrace, onHoldAndMove to OnHoldAndMove, onPull to
/// HideTrace.
class Trace : public engine::Component {
public:
    using BallStruct = game::BallStruct;

    /// How far one straight piece is looked along without a camera to give the field's edge.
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
    /// Replaces the drawn segments by one "Line" object per pair of consecutive points. The
    /// segment objects are kept and reused from move to move; only HideTrace destroys them.
    void SetPoints(const std::vector<engine::Vector3>& points);

    /// The ball the last DefinePoints ended on, or none.
    Ball* LastHitBall() const { return lastHitBall_.Get(); }
    /// Whether the last path's shot would join behind LastHitBall (towards the tail).
    bool LastJoinsBehind() const { return lastJoinsBehind_; }
    /// Circle casts the last DefinePoints made.
    int LastCastCount() const { return lastCastCount_; }

private:
    struct PathState;
    void Follow(engine::Ray2D ray, PathState& state);
    void PlaceGhost(const std::vector<engine::Vector3>& points);
    /// How far a cast from `origin` along `dir` may look: to the field's edge.
    float CastDistance(engine::Vector2 origin, engine::Vector2 dir) const;
    void DestroySegments();
    /// A segment object to draw with: a spare one, or a new one in the template's look.
    engine::LineRenderer* TakeSegment();

    std::vector<engine::WeakRef<engine::LineRenderer>> spare_;  // hidden, for the next move
    engine::WeakRef<Ball> lastHitBall_;
    bool lastJoinsBehind_ = false;
    engine::Vector2 lastTouch_;  // the shot's centre where it meets LastHitBall
    int lastCastCount_ = 0;
    // The last OnHoldAndMove's path, for the ShowTrace that follows it in the same frame.
    bool heldPath_ = false;
    std::int64_t heldFrame_ = -1;
    engine::Ray2D heldRay_;
    std::vector<engine::Vector3> heldPoints_;
};

}  // namespace game
