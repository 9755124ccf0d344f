/*
 * Synthesises sounds into 16-bit samples. The constructor fixes the length of a float buffer, Add
 * and Noise sum their signals into it, and Finish scales the sum to a chosen peak. Nothing is
 * clipped while mixing, so gains matter only relative to each other, and whatever runs past the
 * end of the buffer is dropped.
 */
#include "engine/audio/tone.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {
constexpr float kTwoPi = 6.28318530718f;
}

Tone::Tone(float lengthSeconds)
    : mix_(static_cast<std::size_t>(std::max(0.0f, lengthSeconds) * AudioClip::kSampleRate)) {}

void Tone::Add(const Note& n) {
    const float rate = AudioClip::kSampleRate;
    auto first = static_cast<std::size_t>(std::max(0.0f, n.start) * rate);
    auto count = static_cast<std::size_t>(std::max(0.0f, n.length) * rate);
    float phase = 0;
    // The fall is a per-sample factor, and the note ends once it is below hearing (-80 dB).
    const float fall = std::exp(-1.0f / (std::max(0.001f, n.release) * rate));
    float decay = 1;
    for (std::size_t i = 0; i < count && first + i < mix_.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        // Decay falls to 1e-4 after about 9.2 times the release, so a release of 0.1 ends the note
        // near 0.92 s even when its length is greater.
        if (decay < 1e-4f) break;
        float f = n.frequency;
        // A straight glide over the note: 400 to 800 is at 600 halfway. A zero length never gets
        // here, as count is then 0.
        if (n.endFrequency > 0) f += (n.endFrequency - n.frequency) * (t / n.length);
        if (n.vibrato > 0) f += n.vibrato * std::sin(kTwoPi * 5.0f * t);
        // Phase is accumulated step by step so that a changing frequency bends the wave without
        // jumps, and it is wrapped to stay within one cycle.
        phase += f / rate;
        phase -= std::floor(phase);
        float s;
        switch (n.wave) {
            case Wave::Triangle:
                s = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
                break;
            case Wave::SoftSquare:
                s = std::tanh(3.0f * std::sin(kTwoPi * phase)) * 0.8f;
                break;
            default:
                s = std::sin(kTwoPi * phase);
                break;
        }
        float attack = n.attack > 0 ? std::min(1.0f, t / n.attack) : 1.0f;
        // The last 10 ms always fade out, so a note never stops with a click.
        float tail = std::min(1.0f, (n.length - t) / 0.01f);
        mix_[first + i] += s * n.gain * attack * decay * std::max(0.0f, tail);
        decay *= fall;
    }
}

void Tone::Noise(float start, float length, float gain, float smoothing, std::uint32_t seed) {
    const float rate = AudioClip::kSampleRate;
    auto first = static_cast<std::size_t>(std::max(0.0f, start) * rate);
    auto count = static_cast<std::size_t>(std::max(0.0f, length) * rate);
    float low = 0;
    // Xorshift would stay at zero forever from a zero seed. Equal seeds give equal noise.
    std::uint32_t x = seed ? seed : 1;
    for (std::size_t i = 0; i < count && first + i < mix_.size(); ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        float white = static_cast<float>(x) / 4294967295.0f * 2.0f - 1.0f;
        // A one-pole low-pass: smoothing 0 passes the noise unchanged, and higher values dull it.
        low += (white - low) * (1.0f - std::clamp(smoothing, 0.0f, 0.99f));
        float t = static_cast<float>(i) / rate;
        float env = std::exp(-t / std::max(0.001f, length * 0.3f));
        mix_[first + i] += low * gain * env;
    }
}

std::vector<std::int16_t> Tone::Finish(float peak) const {
    float top = 0;
    for (float s : mix_)
        top = std::max(top, std::fabs(s));
    // A loudest sample of 2.0 with peak 0.8 gives a scale of 0.4; an all-zero mix stays silent
    // instead of dividing by zero.
    float scale = top > 0 ? std::clamp(peak, 0.0f, 1.0f) / top : 0.0f;
    std::vector<std::int16_t> out(mix_.size());
    // Half the length at most, so the two ramps do not overlap. With one sample the fade is 0 and
    // neither division runs.
    const std::size_t fade = std::min<std::size_t>(mix_.size() / 2, 220);  // 5 ms
    for (std::size_t i = 0; i < mix_.size(); ++i) {
        float edge = 1;
        if (i < fade) edge = static_cast<float>(i) / static_cast<float>(fade);
        if (mix_.size() - 1 - i < fade) {
            edge =
                std::min(edge, static_cast<float>(mix_.size() - 1 - i) / static_cast<float>(fade));
        }
        out[i] = static_cast<std::int16_t>(std::lround(mix_[i] * scale * edge * 32767.0f));
    }
    return out;
}

float Tone::Midi(float note) {
    // Twelve steps double the frequency: 69 gives 440, 81 gives 880.
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

}  // namespace engine
