/*
 * Ties one named hold on play to the enabled state of its component.
 */
#include "game/ui/pause.h"

#include "engine/core/game_object.h"
#include "game/level/play_holds.h"

namespace game {

// Worked out anew for the hold and for the release, so the name must not change while the
// component is enabled.
std::string Pause::Name() const {
    return holdName.empty() ? gameObject().name : holdName;
}

void Pause::OnEnable() {
    PlayHolds::Hold(Name());
}

void Pause::OnDisable() {
    PlayHolds::Release(Name());
}

}  // namespace game
