#include "game/level/chain_end_handler.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/level/game_manager.h"
#include "game/level/level_target.h"
#include "game/level/play_holds.h"
#include "game/level/player_connection_window.h"
#include "game/level/revive_window.h"

namespace game {

void ChainEndHandler::OnChainGotThrough() {
    LevelTarget* target = level.Get();
    GameManager* session = manager.Get();
    ReviveWindow* window = revive.Get();
    if ((target && target->isCompleteCalled) || (session && session->isLose)) return;
    if (window && window->gameObject().activeSelf()) return;
    engine::Log::Info("Chain reached the end at frame " +
                      std::to_string(gameObject().world().time().frameCount));
    PlayHolds::Hold(kHoldName);
    if (!window) {
        Lose();
        return;
    }
    // The window decides as it comes up: offer a revive, or lose at once (its onLose).
    window->gameObject().SetActive(true);
    if (!window->gameObject().activeSelf()) return;
    window->Open();
    window->StartCount();
}

void ChainEndHandler::Revive() {
    ReviveWindow* window = revive.Get();
    // A reward that arrives once the offer is over (it ran out, the level is lost) revives
    // nothing.
    if (!window || !window->IsOpen()) return;
    window->Pause();
    if (BallsMovementAndGenerator* c = chain.Get()) c->Restore();
    if (GameManager* session = manager.Get()) session->Respawn();
    window->Close();
    // The countdown takes its hold before this one goes, so play never runs in between.
    if (PlayerConnectionWindow* count = connection.Get()) count->DoConnection();
    PlayHolds::Release(kHoldName);
}

void ChainEndHandler::Lose() {
    if (GameManager* session = manager.Get()) session->Lose();
    PlayHolds::Release(kHoldName);
    onLost.Raise();
}

void ChainEndHandler::OnDestroy() {
    PlayHolds::Release(kHoldName);
}

}  // namespace game
