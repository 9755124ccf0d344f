#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
}

namespace game {

enum class MusicType { MainMusic = 0 };
enum class SoundType { Click = 0 };

/// A simpler player beside `Music` and `Sounds`: one music source, one sound source, clips by
/// type. The newest one is the class-wide one.
class AudioManager : public engine::Component {
public:
    engine::WeakRef<engine::AudioSource> musicSource;
    engine::WeakRef<engine::AudioSource> soundSource;
    std::vector<engine::ClipRef> musicClips;
    std::vector<engine::ClipRef> soundClips;

    static AudioManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    void PlaySound(SoundType type);
    void PlayMusic(MusicType type);
};

}  // namespace game
