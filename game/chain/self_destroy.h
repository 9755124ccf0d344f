#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// Removes a one-shot effect once it has played: when it starts it waits the particle
/// system's duration in game seconds, then destroys the particle system's object.
class SelfDestroy : public engine::Component {
public:
    /// The effect's particle system; empty takes the one on this object.
    engine::WeakRef<engine::ParticleSystem> system;

    void Start() override;

private:
    engine::Routine WaitAndDestroy(float seconds);
};

}  // namespace game
