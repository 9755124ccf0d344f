/*
 * Waits out a particle system's duration, then destroys its object; without a particle system it
 * does nothing.
 */
#include "game/chain/self_destroy.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"

namespace game {

void SelfDestroy::Start() {
    if (!system) system.Reset(gameObject().GetComponent<engine::ParticleSystem>());
    if (engine::ParticleSystem* ps = system.Get()) StartRoutine(WaitAndDestroy(ps->duration));
}

engine::Routine SelfDestroy::WaitAndDestroy(float seconds) {
    engine::WaitSeconds played(seconds);
    co_await played;
    // Looked up again because the effect may already have been destroyed during the wait.
    if (engine::ParticleSystem* ps = system.Get()) gameObject().world().Destroy(&ps->gameObject());
}

}  // namespace game
