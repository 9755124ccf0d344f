#include "game/chain/object_activator.h"

namespace game {

engine::Notification<> ObjectActivator::onEnable;

void ObjectActivator::OnEnable() {
    // Each waiting object lets go of its own reveal: clearing the list here would also drop
    // listeners of other objects that mean to hear every enable.
    onEnable.Raise();
}

}  // namespace game
