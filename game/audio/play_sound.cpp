/*
 * Forwards a click to the live AudioManager, or does nothing without one.
 */
#include "game/audio/play_sound.h"

namespace game {

void PlaySound::OnClick_PlaySound() {
    if (auto* m = AudioManager::Instance()) m->PlaySound(type);
}

}  // namespace game
