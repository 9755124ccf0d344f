#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class BallsMovementAndGenerator;

/// One boost kind's behaviour, launched by the boosts adapter when a boost ball is merged.
class Boost : public engine::Component {
public:
    /// The chain owner whose speed the boost changes; the running one when left empty.
    engine::WeakRef<BallsMovementAndGenerator> generator;
    float baseSpeed = 1;  // the chain's normal speed coefficient

    /// Starts the boost; `launchEnd` (may be empty) is called once it has finished.
    virtual void Launch(std::function<void()> launchEnd) = 0;
    /// Seconds the boost acts, as shown on the ball and by its timer.
    virtual float GetDuration() = 0;
    void Launch() { Launch(nullptr); }

protected:
    /// `generator`, else the chain owner of the running level; none without one.
    BallsMovementAndGenerator* Generator() const;
};

}  // namespace game
