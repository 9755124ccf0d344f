/*
 * Plays sound effects through a fixed set of shared voices. Both play paths check the index, pick
 * a voice with ChooseVoice and hand it to StartVoice, which sets volume, clip and pitch afresh
 * because the voice may last have played something else.
 */
#include "game/audio/sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences_store.h"
#include "game/economy/prefs_keys.h"

namespace game {
namespace {
Sounds* instance = nullptr;
}

Sounds* Sounds::Instance() {
    return instance;
}

void Sounds::Awake() {
    // A later copy returns before it can change the stored choice.
    if (instance && instance != this) {
        engine::World::Current().Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::World::Current().DontDestroyOnLoad(&gameObject());
    if (!Audios.empty()) {
        // Read before anything plays, since StartVoice overwrites the voice's volume. Without a
        // first voice the level stays 1.
        if (auto* first = Audios.front().Get()) commonSoundLevel_ = first->volume();
    }
    SoundTurnOn(engine::Prefs::GetInt(PrefsKeys::SoundOn) != 1);
}

void Sounds::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Sounds::SoundTurnOn(bool var) {
    for (auto& voice : Audios) {
        if (auto* v = voice.Get()) v->SetMute(!var);
    }
    engine::Prefs::SetInt(PrefsKeys::SoundOn, var ? 0 : 1);
}

engine::AudioSource* Sounds::ChooseVoice() {
    if (Audios.empty()) return nullptr;
    // With three voices only the first two are tested; the last is the answer whenever neither is
    // free. Destroyed voices are skipped.
    for (std::size_t i = 0; i + 1 < Audios.size(); ++i) {
        auto* v = Audios[i].Get();
        if (v && !v->isPlaying()) return v;
    }
    return Audios.back().Get();  // all busy: the last one restarts
}

// The index is not checked here: callers must have tested it against SoundsList.
void Sounds::StartVoice(engine::AudioSource& voice, std::int32_t index, float volume, float pitch) {
    voice.SetVolume(volume);
    voice.clip = SoundsList[static_cast<std::size_t>(index)];
    voice.SetPitch(pitch);
    voice.Play();
}

void Sounds::PlaySound(std::int32_t index) {
    if (index < 0) return;
    float volume = index == 0 ? commonSoundLevel_ : (index == 1 || index == 2) ? 0.25f : 1.0f;
    if (static_cast<std::size_t>(index) >= SoundsList.size()) return;
    if (auto* v = ChooseVoice()) StartVoice(*v, index, volume, 1);
}

void Sounds::PlayGameSound(std::int32_t index) {
    // At most 1.5 percent below or above the clip's own pitch.
    PlayGameSound(index, std::uniform_real_distribution<float>(0.985f, 1.015f)(pitchRandom_));
}

void Sounds::PlayGameSound(std::int32_t index, float pitch) {
    if (index < 0 || static_cast<std::size_t>(index) >= SoundsList.size()) return;
    if (auto* v = ChooseVoice()) StartVoice(*v, index, commonSoundLevel_, pitch);
}

}  // namespace game
