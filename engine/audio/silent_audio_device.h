#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

/// No sound at all; it remembers what it was asked to play, so tests can read the sequence.
/// A clip counts as playing for its length (divided by the pitch) of real time, a loop until
/// stopped.
class SilentAudioDevice : public AudioDevice {
public:
    struct Played {
        std::string clip;
        float volume;
        float pitch;
        bool loop;
        int voice;
    };
    std::vector<Played> played;

    /// `record` false keeps no list (the process's own silence, which may run for hours).
    explicit SilentAudioDevice(bool record = true) : record_(record) {}

    int OpenVoice() override;
    void CloseVoice(int voice) override;
    void Play(int voice, const ClipRef& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    bool IsAudible() const override { return false; }

    /// The names of the clips played, in order.
    std::vector<std::string> Names() const;
    /// The last volume set on the voice.
    float VolumeOf(int voice) const;

private:
    struct Voice {
        bool open = false;
        bool loop = false;
        double until = -1;
        float volume = 0;
    };
    std::vector<Voice> voices_;
    bool record_;
    static double Now();
};

}  // namespace engine
