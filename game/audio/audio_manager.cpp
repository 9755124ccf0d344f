/*
 * Puts a clip, picked by its enum number, on the music or the sound source and plays it at full
 * volume.
 */
#include "game/audio/audio_manager.h"

#include "engine/audio/audio_source.h"

namespace game {
namespace {
AudioManager* instance = nullptr;

void PlayOn(engine::AudioSource* source, const std::vector<engine::ClipRef>& clips, int index) {
    // A lost source, or a type with no clip in the list, gives silence rather than an error.
    if (!source || clips.empty() || index < 0 || index >= static_cast<int>(clips.size())) return;
    source->clip = clips[static_cast<std::size_t>(index)];
    source->SetVolume(1);
    source->Play();
}
}  // namespace

AudioManager* AudioManager::Instance() {
    return instance;
}

void AudioManager::Awake() {
    instance = this;
}

void AudioManager::OnDestroy() {
    // An older manager destroyed after a newer one woke must leave the newer one's pointer alone.
    if (instance == this) instance = nullptr;
}

void AudioManager::PlaySound(SoundType type) {
    PlayOn(soundSource.Get(), soundClips, static_cast<int>(type));
}

void AudioManager::PlayMusic(MusicType type) {
    PlayOn(musicSource.Get(), musicClips, static_cast<int>(type));
}

}  // namespace game
