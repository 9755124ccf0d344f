/*
 * Puts a named hold on play and releases it by name, so holdName must not change in between.
 */
#include "game/tutorial/tutorial_hold.h"

#include "game/level/play_holds.h"

namespace game {

void TutorialHold::Take() {
    taken_ = true;
    PlayHolds::Hold(holdName);
}

void TutorialHold::Give() {
    if (!taken_) return;
    taken_ = false;
    PlayHolds::Release(holdName);
}

}  // namespace game
