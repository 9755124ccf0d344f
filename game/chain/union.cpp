/*
 * Ends the boost at once; the overload without a callback only raises the event.
 */
#include "game/chain/union.h"

namespace game {

void Union::Launch(std::function<void()> launchEnd) {
    if (launchEnd) launchEnd();
}

void Union::Launch() {
    onLaunch.Raise();
}

}  // namespace game
