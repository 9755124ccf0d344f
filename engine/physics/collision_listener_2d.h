#pragma once

#include "engine/physics/collision_2d.h"

namespace engine {

/// Mix-in for components that want non-trigger contacts: the physics calls these after the
/// step, as it calls OnTriggerEnter2D / OnTriggerExit2D for triggers.
class CollisionListener2D {
public:
    virtual ~CollisionListener2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
};

}  // namespace engine
