/*
 * Connects to the activator's signal before hiding its own object, so the handler that shows it
 * again is already in place.
 */
#include "game/chain/activate_on_game_start.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/chain/object_activator.h"

namespace game {

void ActivateOnGameStart::Start() {
    reveal_ = ObjectActivator::onEnable.Connect([this] {
        gameObject().SetActive(true);
        reveal_.Disconnect();  // each reveal happens once
    });
    gameObject().SetActive(false);
}

}  // namespace game
