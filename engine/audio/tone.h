#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// A small synthesiser for sound effects and simple tunes: soft-enveloped notes mixed into a
/// float buffer, then written out as 16-bit samples without clipping.
class Tone {
public:
    enum class Wave { Sine, Triangle, SoftSquare };
    struct Note {
        float start;      ///< seconds
        float length;     ///< seconds
        float frequency;  ///< Hz at the start
        float gain;       ///< 0 … 1
        Wave wave = Wave::Sine;
        float endFrequency = 0;  ///< glides to it over the note when above 0
        float attack = 0.005f;   ///< seconds to full gain
        float release = 0.2f;    ///< exponential fall time constant, seconds
        float vibrato = 0;       ///< depth in Hz, at 5 Hz
    };

    explicit Tone(float lengthSeconds);
    void Add(const Note& note);
    /// A short burst of filtered noise (clicks, thwips).
    void Noise(float start, float length, float gain, float smoothing, std::uint32_t seed);
    /// Scales the peak to `peak` (0 … 1) and converts; a soft fade at both ends avoids pops.
    std::vector<std::int16_t> Finish(float peak) const;
    /// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
    static float Midi(float note);

private:
    std::vector<float> mix_;
};

}  // namespace engine
