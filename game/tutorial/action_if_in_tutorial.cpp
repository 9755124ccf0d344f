/*
 * Forwards an action to listeners while the linked tutorial exists unfinished.
 */
#include "game/tutorial/action_if_in_tutorial.h"

#include "game/tutorial/tutorial.h"

namespace game {

void ActionIfInTutorial::Action() {
    Tutorial* t = tutorial.Get();
    if (t && !t->IsFinished()) onAction.Raise();
}

}  // namespace game
