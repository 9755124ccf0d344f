#include "game/chain/object_activator.h"

namespace game {

engine::Notification<> ObjectActivator::onEnable;

void ObjectActivator::OnEnable() {
    onEnable.Raise();
    onEnable.Clear();
}

}  // namespace game
