#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
}

namespace game {

/// The one music player of the process: the main theme and the game song, switched with a fade
/// on real time (pausing or slowing play does not stall it). The first instance stays across
/// scene loads; a later one removes its own object.
class Music : public engine::Component {
public:
    engine::WeakRef<engine::AudioSource> source;
    engine::ClipRef mainTheme;
    engine::ClipRef gameSong;
    /// Seconds per fade step.
    float FadeTime = 0.01f;
    /// Seconds per step of the stop fade.
    float FadeTimeStop = 0.01f;
    /// The volume ceiling.
    float Volume = 0.125f;

    /// The live instance, or nullptr.
    static Music* Instance();

    void Awake() override;
    void OnDestroy() override;

    /// "Game" switches to the game song, "Start" to the main theme, unless it already plays.
    void Play(const std::string& scene);
    /// Sound true: music is heard. Stores the choice ("MusicOn" holds 1 for muted).
    void SoundOff(bool Sound);
    /// Switches to `clip` with a fade; nothing without a live instance.
    static void Play(const engine::ClipRef& clip);
    /// Fades the music down to silence; the source keeps playing.
    static void Stop();
    void FadeIn() {}
    void FadeOut() {}

private:
    engine::RoutineHandle fade_ = 0;
    engine::Routine Switch(engine::ClipRef clip, float fadeTime);
    engine::Routine StopFade();
    void StopFadeRoutine();
};

}  // namespace game
