#pragma once

#include <vector>

#include "engine/math/vector2.h"
#include "game/bot/zone_shape.h"

namespace game {

/// The field as one turn of the bot sees it, and the fired ball's flight through it.
///
/// The bot fills it once per turn: the walls, portals and underground zones as plain
/// geometry, and for every chain ball where it will be at each fixed step of a flight. Then
/// `Fly` follows one aim the way the physics will, step by fixed step, and can be asked
/// hundreds of times in a turn at little cost: a grid over the field tells each step which
/// chain balls can be near.
class FlightModel {
public:
    static constexpr int kSteps = 120;          ///< two seconds of flight: far past any path
    static constexpr float kHalfWidth = 5.5f;   ///< past these the ball is off the screen
    static constexpr float kHalfHeight = 9.0f;  ///< and gone

    struct Wall {
        engine::Vector2 a, b;
        engine::Vector2 normal;
    };
    struct Portal {
        engine::Vector2 centre;
        float radius = 0;
        engine::Vector2 exit;
        bool overrideDirection = false;
        engine::Vector2 direction;
    };
    /// A chain ball, by chain index.
    struct Target {
        float radius = 0;
        bool joinable = false;      // what the connector asks of a ball it may join
        engine::Vector2 direction;  // its path direction, for the side rule
    };
    /// Where a flight ends: on the chain ball at `index`, `behind` it or in front of it.
    struct Flight {
        int index = -1;
        bool behind = false;
        bool unknown = false;  // met a merging ball first: it flew on, unforeseen
        int bounces = 0;       // walls it turned off before it ended
        int portals = 0;       // portals it went through before it ended
    };

    /// Starts a turn: the ball leaves `start` (moved `hold` along the aim by the press) at
    /// `speed`, one step every `dt` seconds, among `targets`.
    void Reset(engine::Vector2 start, float hold, float speed, float dt,
               std::vector<Target> targets);
    std::vector<Wall> walls;
    std::vector<Portal> portals;
    std::vector<ZoneShape> zones;
    /// Chain ball `ball` at step `step` (1 to kSteps) of a flight; `present` false once it
    /// has left the chain.
    void Place(int step, int ball, engine::Vector2 at, bool present) {
        std::size_t k = Slot(step, ball);
        at_[k] = at;
        present_[k] = present ? 1 : 0;
    }
    /// Call once every ball has been placed at every step, before flying.
    void Index();

    /// What firing along `aim` does.
    Flight Fly(engine::Vector2 aim) const;

    int ballCount() const { return static_cast<int>(targets_.size()); }

private:
    static constexpr float kCell = 1.0f;  // grid cell side, world units
    static constexpr int kColumns = static_cast<int>(2 * kHalfWidth / kCell) + 1;
    static constexpr int kRows = static_cast<int>(2 * kHalfHeight / kCell) + 1;

    int CellOf(engine::Vector2 p) const;
    // Each ball's track lies in one run of slots, step after step.
    std::size_t Slot(int step, int ball) const {
        return static_cast<std::size_t>(ball) * (kSteps + 1) + static_cast<std::size_t>(step);
    }

    engine::Vector2 start_;
    float hold_ = 0;
    float speed_ = 0;
    float dt_ = 0;
    std::vector<Target> targets_;
    std::vector<engine::Vector2> at_;  // by Slot
    std::vector<char> present_;
    // Chain balls each cell may hold during the flight: cellBalls_[cellStart_[c] ...].
    std::vector<int> cellStart_;
    std::vector<int> cellBalls_;
    // Scratch for Fly, kept to spare allocations.
    mutable std::vector<char> inBall_, inWall_, inPortal_;
    mutable std::vector<int> inside_, insideNext_, entered_;
};

}  // namespace game
