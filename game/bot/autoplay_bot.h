#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "game/bot/bot_skill.h"
#include "game/bot/flight_model.h"
#include "game/bot/path_samples.h"

namespace game {

class Ball;
class PlayerControlAndShooting;
class Portal;
class Richochet;
class Trace;
class Underground;

/// Plays the level through the same input a player uses: it writes press, move and release
/// at screen points into the world's engine::Input and never calls the shooter.
///
/// Each turn, once a ball is loaded and play runs, it waits `thinkSeconds`, then tries a fan
/// of aims. For each it follows the fired ball's flight the way the physics will (see
/// FlightModel): off ricochet walls, through portals, under underground zones, while the chain
/// rolls on, up to the chain ball whose trigger it enters first; the connector's side rule
/// on the ball's position at that moment tells where it joins. The merges that would follow
/// rate the aim: a merge beats a throw-away, a longer cascade, a missing target value or a
/// boost set off beats a plain merge, and so does leaving a ladder of doubling values that
/// one more matching shot would climb. A ball that merges nothing is thrown where it costs
/// least: past the chain or behind its tail, where it pushes nobody for good. With
/// `robustAim` each aim is rated together with its neighbours under the aim noise, so it
/// picks wide openings over lucky pinholes. Gaussian noise of `aimNoiseDegrees`, from the bot's own
/// generator seeded by the run's seed and the level, turns the aim, so a run with the same
/// --seed plays the same. Then it
/// presses, moves the finger over `moveFrames` frames and releases.
///
/// The fan is searched coarse to fine: every `coarseStride`-th aim first, then, between two
/// neighbours that end differently, the aims in between, halving; where both end alike the
/// aims between are taken to end alike too. The field is taken once per turn.
class AutoplayBot : public engine::Component {
public:
    /// Bots made from now on, in this process, start with this skill (tools choose it).
    static void SetDefaultSkill(const BotSkill& skill);
    static const BotSkill& DefaultSkill();

    AutoplayBot();
    /// Takes the skill's hand and head.
    void Apply(const BotSkill& skill);

    engine::WeakRef<PlayerControlAndShooting> shooter;
    engine::WeakRef<Trace> trace;  // the aim preview; play waits for it to exist

    float aimNoiseDegrees = 1.5f;  ///< standard deviation of the aim noise, degrees
    float thinkSeconds = 0.35f;    ///< game seconds from a ball being loaded to the press
    int moveFrames = 4;            ///< frames the finger moves between press and release
    float fanHalfAngle = 84;       ///< the fan of aims spans this many degrees each side of up
    float fanStepDegrees = 0.5f;   ///< spacing of the fan
    int coarseStride = 4;          ///< the first pass of the search flies every n-th aim
    float pressDistance = 1.5f;    ///< world units from the launcher where the finger goes down
    float aimDistance = 3.5f;      ///< world units from the launcher where it is lifted
    bool leadTargets = true;       ///< the chain rolls on while a foreseen ball flies
    bool robustAim = true;         ///< rate each aim together with its neighbours under the noise
    bool bankShots = true;         ///< plans shots off a wall; without, it stays clear of them

    /// What the rating of an aim is made of, in points.
    struct Weights {
        float wasted = 0;        ///< joins without merging: the chain ahead moves up for good
        float free = 1;          ///< flies past the chain or lands behind its tail
        float unknown = 0.2f;    ///< meets a ball that is merging: it flies on, unforeseen
        float merge = 4;         ///< any merge
        float cascadeStep = 2;   ///< each merge after the first pulls the chain back
        float targetBuilt = 4;   ///< makes a target value not built yet
        float boostSetOff = 3;   ///< a slow-down, stop or roll-back ball merges
        float ladder = 0.5f;     ///< per merge the best next matching shot would set going
        float ladderTarget = 2;  ///< that shot would build a missing target
    };
    Weights weights;

    /// What one aim would do, as far as the bot can foresee it.
    struct Outcome {
        engine::WeakRef<Ball> target;  // the chain ball the flight ends on, if any
        int at = -1;                   // chain index the ball would take
        int merges = 0;                // merges in the cascade it starts
        bool buildsTarget = false;     // a merge makes a target value not built yet
        bool setsOffBoost = false;     // a slow-down, stop or roll-back ball joins a merge
        bool free = false;             // merges nothing and pushes nothing for good
        bool banks = false;            // turns off a wall on the way
        float rating = 0;
    };

    /// The decision of one turn.
    struct Plan {
        engine::Vector2 direction{0, 1};  // unit, before noise
        engine::WeakRef<Ball> target;     // the chain ball the flight ends on, if any
        bool matches = false;             // the shot is expected to merge
        bool free = false;                // expected to merge nothing and cost nothing
        int at = -1;                      // the chain index it is expected to take
        bool banks = false;               // expected to turn off a wall on the way
    };
    /// Shots fired so far by what they were meant to do.
    struct Tally {
        int merging = 0;  // aimed at a merge
        int free = 0;     // thrown past the chain or behind its tail
        int wasted = 0;   // nothing better: joins without merging
    };

    /// The best aim for the loaded ball now, without noise.
    Plan Choose();
    /// What firing the loaded ball along `aim` now would do.
    Outcome Foresee(engine::Vector2 aim);
    const Plan& LastPlan() const { return plan_; }
    /// Flights the last Choose followed, for benchmarks.
    int FlightsLastTurn() const { return flightsLastTurn_; }
    int ShotsFired() const { return shots_; }
    const Tally& Shots() const { return tally_; }

    /// What a ball joining the chain sets going.
    struct Cascade {
        int merges = 0;                   // merges, the first one included
        std::vector<std::int32_t> made;   // each value a merge raised above all it consumed
        bool setsOffBoost = false;        // a slow-down, stop or roll-back ball (0) merged
        std::vector<std::int32_t> after;  // the chain's values once it has settled
    };
    /// The merges that follow when `value` joins `values` (head first) at index `at`, by the
    /// chain's rules: `merge` equal neighbours merge into their sum; a merge boost (1) takes
    /// `boostReach` balls each side and multiplies their values; the other boosts (0) merge
    /// with anything.
    static Cascade Predict(std::vector<std::int32_t> values, int at, std::int32_t value, int merge,
                           int boostReach);

    void Start() override;
    void Update() override;

private:
    enum class Phase { Waiting, Moving, Releasing };
    using Flight = FlightModel::Flight;

    // The field as one turn sees it.
    struct BallView {
        Ball* ball = nullptr;
        float radius = 0;
        bool joinable = false;
    };
    // A merge under way: at `when` (seconds from now) the balls from `first` up to the one
    // before `last` leave, and everything ahead of them is pulled back that many spacings.
    struct PendingMerge {
        float when = 0;
        int first = 0;
        int last = 0;
    };
    // What landing at chain index `at` is worth; worked out once per index and turn.
    struct Landing {
        bool known = false;
        int merges = 0;
        bool buildsTarget = false;
        bool setsOffBoost = false;
        float rating = 0;
    };
    // A chain ball as one frame saw it.
    struct Seen {
        std::int64_t id = 0;
        float progress = 0;
        std::int64_t mergingSince = -1;  // the frame it was first seen merging; -1 if not
    };

    // Runs the cascade on `v` in place; `out.after` is left alone.
    static void RunCascade(std::vector<std::int32_t>& v, int at, std::int32_t value, int merge,
                           int boostReach, Cascade& out);
    static const Seen* FindSeen(const std::vector<Seen>& frame, std::int64_t id, std::size_t hint);

    bool Ready() const;
    engine::Vector2 ToScreen(engine::Vector2 world) const;
    bool Look();
    float Rate(const Flight& f);
    bool Alike(const Flight& a, const Flight& b) const;
    const Landing& Land(int at, std::int32_t value);
    float Prospect(const std::vector<std::int32_t>& values) const;
    bool Missing(std::int32_t value) const;
    void RememberPositions();
    void Foretell();

    Phase phase_ = Phase::Waiting;
    engine::WeakRef<Ball> seen_;  // the loaded ball the wait is for
    std::int64_t seenFrame_ = 0;
    float wait_ = 0;
    int frame_ = 0;
    engine::Vector2 pressPoint_;
    engine::Vector2 aimPoint_;
    Plan plan_;
    int shots_ = 0;
    Tally tally_;
    // The aim noise's own generator, so the bot draws nothing from the run's: a recorded game
    // replays without the bot and draws the same balls.
    std::mt19937 noise_;
    engine::WeakRef<Ball> fired_;  // the last ball fired, until it lands or is gone
    std::int64_t firedFrame_ = 0;
    // The chain in the previous frame and in this one, head first: the rate each ball moves
    // at, and since when it merges.
    std::vector<Seen> before_, now_;
    float nowDelta_ = 0;  // this frame's delta time

    // The turn's view, filled by Look.
    engine::Vector2 origin_;  // the launcher: the aim turns about it
    std::int32_t value_ = 0;
    std::vector<std::int32_t> values_;  // chain values, head first
    std::vector<BallView> balls_;       // by chain index
    FlightModel model_;
    // The level's walls, portals and underground zones, looked up every few turns.
    std::vector<engine::WeakRef<Richochet>> walls_;
    std::vector<engine::WeakRef<Portal>> portals_;
    std::vector<engine::WeakRef<Underground>> zones_;
    int turnsSinceLookup_ = 0;
    PathSamples path_;
    std::vector<Landing> landings_;        // by chain index
    std::vector<std::int32_t> shootable_;  // values the shooter can be loaded with
    std::vector<std::int32_t> missing_;    // targets not built yet
    float prospect_ = 0;                   // Prospect of the chain as it is
    int merge_ = 2;                        // balls a plain merge takes
    int boostReach_ = 1;                   // reach of a merge boost
    // Scratch for the cascades a turn predicts, kept to spare allocations.
    mutable std::vector<std::int32_t> scratch_;
    mutable Cascade scratchCascade_;
    std::vector<Flight> flights_;
    std::vector<char> flown_;
    int flightsLastTurn_ = 0;
};

}  // namespace game
