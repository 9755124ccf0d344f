#include "game/chain/activate_on_game_start.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/chain/object_activator.h"

namespace game {

void ActivateOnGameStart::Start() {
    engine::WeakRef<engine::GameObject> self(&gameObject());
    reveal_ = ObjectActivator::onEnable.Add([self] {
        if (engine::GameObject* o = self.Get()) o->SetActive(true);
    });
    gameObject().SetActive(false);
}

void ActivateOnGameStart::OnDestroy() {
    // A reveal that never came must not outlive the object (the list is class-wide).
    if (reveal_ != 0) ObjectActivator::onEnable.Remove(reveal_);
    reveal_ = 0;
}

}  // namespace game
