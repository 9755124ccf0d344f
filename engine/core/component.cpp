/*
 * Passes a component's requests on to its owner: the transform comes from the game object,
 * routines and enabled changes go to its world. The owner is set by GameObject's Attach, so a
 * constructor can't use transform() or start routines.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroying_;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Before attachment only the flag changes, as there is no world to tell.
    if (owner_) owner_->world().OnEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return owner_->world().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    owner_->world().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    owner_->world().Routines().StopAll(this);
}

}  // namespace engine
