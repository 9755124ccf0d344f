#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"

namespace game {

class Ball;
class PlayerControlAndShooting;
class Trace;

/// Plays the level through the same input a player uses: it writes press, move and release
/// at screen points into the world's engine::Input and never calls the shooter.
///
/// Each turn, once a ball is loaded and play runs, it waits `thinkSeconds`, then looks along
/// candidate aims (towards every chain ball and a fan of angles, bounces included) with the
/// trace's own DefinePoints. For the ball a path ends on it predicts the side (the
/// connector's rule) and the merges that would follow. It prefers an aim that merges, the
/// longest cascade first and then the ball nearest the head (that relieves the most danger);
/// else the ball nearest the tail, where a ball that merges nothing does least harm. A direct shot
/// leads its moving target. Gaussian noise of `aimNoiseDegrees` from engine::Random turns the aim,
/// so a run with the same
/// --seed plays the same. Then it presses, moves the finger over `moveFrames` frames and
/// releases.
class AutoplayBot : public engine::Component {
public:
    engine::WeakRef<PlayerControlAndShooting> shooter;
    engine::WeakRef<Trace> trace;

    float aimNoiseDegrees = 1.5f;  ///< standard deviation of the aim noise, degrees
    float thinkSeconds = 0.35f;    ///< game seconds from a ball being loaded to the press
    int moveFrames = 4;            ///< frames the finger moves between press and release
    float fanHalfAngle = 84;       ///< the fan of aims spans this many degrees each side of up
    float fanStepDegrees = 1.5f;   ///< spacing of the fan
    float pressDistance = 1.5f;    ///< world units from the launcher where the finger goes down
    float aimDistance = 3.5f;      ///< world units from the launcher where it is lifted
    bool leadTargets = true;       ///< aim where a moving target will be when the ball arrives

    /// The decision of one turn.
    struct Plan {
        engine::Vector2 direction{0, 1};  // unit, before noise
        engine::WeakRef<Ball> target;     // the chain ball the path ends on, if any
        bool matches = false;             // the shot is expected to merge
    };

    /// The best aim for the loaded ball now, without noise.
    Plan Choose();
    const Plan& LastPlan() const { return plan_; }
    int ShotsFired() const { return shots_; }

    void Update() override;

private:
    enum class Phase { Waiting, Moving, Releasing };

    bool Ready() const;
    engine::Vector2 ToScreen(engine::Vector2 world) const;
    engine::Vector2 Lead(engine::Vector2 origin, engine::Vector2 direction, const Ball& target);
    void RememberPositions();

    Phase phase_ = Phase::Waiting;
    engine::WeakRef<Ball> seen_;  // the loaded ball the wait is for
    std::int64_t seenFrame_ = 0;
    float wait_ = 0;
    int frame_ = 0;
    engine::Vector2 pressPoint_;
    engine::Vector2 aimPoint_;
    Plan plan_;
    int shots_ = 0;
    // Chain ball positions of the previous frame, by object id: their velocities.
    std::unordered_map<std::int64_t, engine::Vector2> lastPositions_;
    std::unordered_map<std::int64_t, engine::Vector2> velocities_;
    float lastDelta_ = 0;
};

}  // namespace game
