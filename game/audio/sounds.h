#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
}

namespace game {

/// The one pool of sound-effect voices of the process. The first instance stays across scene
/// loads; a later one removes its own object.
class Sounds : public engine::Component {
public:
    /// The clips, by index.
    std::vector<engine::ClipRef> SoundsList;
    /// The voices, at least one.
    std::vector<engine::WeakRef<engine::AudioSource>> Audios;

    /// The live instance, or nullptr.
    static Sounds* Instance();

    void Awake() override;
    void OnDestroy() override;

    /// var true: sounds are heard. Stores the choice ("SoundOn" holds 1 for muted).
    void SoundTurnOn(bool var);
    /// Index 0 plays at the common level, 1 and 2 at 0.25, others at full volume.
    void PlaySound(std::int32_t index);
    /// At the common level with a slightly varied pitch, so repeats do not sound mechanical.
    void PlayGameSound(std::int32_t index);
    /// At the common level and the given pitch (a cascade climbs with it).
    void PlayGameSound(std::int32_t index, float pitch);

    /// The first voice's volume when the pool woke.
    float CommonSoundLevel() const { return commonSoundLevel_; }

private:
    float commonSoundLevel_ = 1;
    // Pitch variation draws from its own generator: the run's one feeds the ball values, and a
    // sound must never change what the player gets.
    std::minstd_rand pitchRandom_{0x50fd};
    engine::AudioSource* ChooseVoice();
    void StartVoice(engine::AudioSource& voice, std::int32_t index, float volume, float pitch);
};

}  // namespace game
