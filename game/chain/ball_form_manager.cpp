/*
 * Storing a pair repaints nothing; ApplyToAll hands it to the world's BallForm components, found
 * afresh on each call, so no ball registers here.
 */
#include "game/chain/ball_form_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/chain/ball_form.h"

namespace game {

engine::WeakRef<BallFormManager> BallFormManager::instance;

void BallFormManager::Awake() {
    instance.Reset(this);
}

void BallFormManager::ApplyToAll() {
    for (BallForm* form : gameObject().world().FindObjectsOfType<BallForm>())
        form->SetSprites(pair);
}

}  // namespace game
