/*
 * Passes a scene's music requests on to the live Music and drops them when there is none. It keeps
 * no music state of its own.
 */
#include "game/audio/music_connector.h"

#include "game/audio/music.h"

namespace game {
namespace {
MusicConnector* instance = nullptr;
}

MusicConnector* MusicConnector::Instance() {
    return instance;
}

void MusicConnector::Awake() {
    instance = this;
    // Music ignores this when the theme is already on its source, so the theme does not restart.
    PlayMusic("Start");
}

void MusicConnector::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MusicConnector::PlayMusic(const std::string& scene) {
    if (auto* m = Music::Instance()) m->Play(scene);
}

void MusicConnector::MusicOn(bool music) {
    if (auto* m = Music::Instance()) m->SoundOff(music);
}

}  // namespace game
