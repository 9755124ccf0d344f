/*
 * Fades one audio source down, swaps its clip and fades it up again, in a routine that moves the
 * volume a step at a time. The static calls act on the instance that Awake registered, and each
 * cancels the running fade before it starts its own. Muting is separate from volume, so fades run
 * on while the music is muted.
 */
#include "game/audio/music.h"

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences_store.h"
#include "game/economy/prefs_keys.h"

namespace game {
namespace {
Music* instance = nullptr;
// Volume change per fade step. From the default ceiling of 0.125 down to 0 takes 13 steps.
constexpr float kStep = 0.01f;
constexpr float kSwitchTop = 0.25f;
}  // namespace

Music* Music::Instance() {
    return instance;
}

void Music::Awake() {
    // A later copy returns before it touches the stored choice or the playing music.
    if (instance && instance != this) {
        engine::World::Current().Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::World::Current().DontDestroyOnLoad(&gameObject());
    // Stored 1 gives false here, which mutes the source and stores 1 again.
    SoundOff(engine::Prefs::GetInt(PrefsKeys::MusicOn) != 1);
    Play(mainTheme);
}

void Music::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Music::Play(const std::string& scene) {
    auto* s = source.Get();
    if (!s) return;
    const engine::ClipRef* wanted = nullptr;
    if (scene == "Game") wanted = &gameSong;
    if (scene == "Start") wanted = &mainTheme;
    // Other scene names leave the music as it is.
    if (!wanted || s->clip == *wanted) return;
    Play(*wanted);
}

void Music::SoundOff(bool Sound) {
    if (auto* s = source.Get()) s->SetMute(!Sound);
    engine::Prefs::SetInt(PrefsKeys::MusicOn, Sound ? 0 : 1);
}

void Music::Play(const engine::ClipRef& clip) {
    if (!instance) return;
    // Two routines at once would both move the volume, one up and one down, so the old one goes
    // first.
    instance->StopFadeRoutine();
    instance->fade_ = instance->StartRoutine(instance->Switch(clip, instance->FadeTime));
}

void Music::Stop() {
    if (!instance) return;
    instance->StopFadeRoutine();
    instance->fade_ = instance->StartRoutine(instance->StopFade());
}

void Music::StopFadeRoutine() {
    if (fade_) StopRoutine(fade_);
    fade_ = 0;
}

// The clip is taken by value because the routine outlives the reference its caller passed.
engine::Routine Music::Switch(engine::ClipRef clip, float fadeTime) {
    // The source may be destroyed during a wait, so it is looked up again after each one.
    engine::WeakRef<engine::AudioSource> weak = source;
    while (auto* s = weak.Get()) {
        if (s->volume() <= 0) break;
        // The clamp lands exactly on 0, which ends the loop. It also pulls a source louder than
        // the ceiling down to it in the first step.
        s->SetVolume(std::clamp(s->volume() - kStep, 0.0f, Volume));
        co_await engine::WaitRealSeconds(fadeTime);
    }
    // A clip still being made elsewhere starts once it is ready, rather than holding a frame.
    if (clip && engine::Audio::Device().IsAudible() && !clip->IsMade()) {
        auto ready = [clip] { return clip->IsMade(); };
        co_await engine::WaitUntil{ready};
    }
    auto* s = weak.Get();
    if (!s) co_return;
    // The fade above ended at volume 0, so the change of clip is not heard as a cut.
    s->clip = clip;
    s->Play();
    // With a ceiling under the switch level the rise stops at the ceiling and the routine keeps
    // holding it until the next switch or stop replaces it.
    while (auto* v = weak.Get()) {
        if (v->volume() >= kSwitchTop) co_return;
        v->SetVolume(std::clamp(v->volume() + kStep, 0.0f, Volume));
        co_await engine::WaitRealSeconds(fadeTime);
    }
}

engine::Routine Music::StopFade() {
    engine::WeakRef<engine::AudioSource> weak = source;
    while (auto* s = weak.Get()) {
        if (s->volume() <= 0) co_return;
        s->SetVolume(std::clamp(s->volume() - kStep, 0.0f, Volume));
        co_await engine::WaitRealSeconds(FadeTimeStop);
    }
}

}  // namespace game
