/*
 * Builds the sound effects and the two music loops from layered tones, and maps boost kinds and
 * cascade steps to a sound or a pitch. Each sound is a recipe given to Clip, which wraps it in a
 * function that the audio clip keeps for making its samples. Bell and Tune are the layers that
 * several recipes share. Times are in seconds from the start of the clip, and notes are MIDI
 * numbers turned into frequencies by M.
 */
#include "game/audio/sound_bank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/tone.h"

namespace game::SoundBank {
namespace {

using engine::Tone;
using Wave = Tone::Wave;

engine::ClipRef Clip(const char* name, float length, std::function<void(Tone&)> build, float peak) {
    // The captures are copies because the clip keeps this function after Clip has returned. The
    // same length goes to the clip and to the tone, so the two cannot disagree.
    return std::make_shared<engine::AudioClip>(name, length, [length, build, peak] {
        Tone t(length);
        build(t);
        return t.Finish(peak);
    });
}

float M(float midi) {
    return Tone::Midi(midi);
}

// A soft bell: a sine with two quieter, quicker overtones.
void Bell(Tone& t, float start, float freq, float gain, float release, float length) {
    // For a release of 0.5 the three parts get 0.5, 0.2 and 0.1, so the bell loses its brightness
    // first.
    t.Add({start, length, freq, gain, Wave::Sine, 0, 0.004f, release});
    t.Add({start, length, freq * 2.0f, gain * 0.3f, Wave::Sine, 0, 0.003f, release * 0.4f});
    t.Add({start, length, freq * 3.0f, gain * 0.12f, Wave::Sine, 0, 0.002f, release * 0.2f});
}

// A looping tune: bass on beats 1 and 3, an arpeggio of the chord, and a melody, all ending
// before the loop's end so the seam is clean.
struct Bar {
    std::array<float, 3> chord;   // MIDI notes
    std::array<float, 4> melody;  // MIDI notes per beat, 0 = rest
};

void Tune(Tone& t, const std::vector<Bar>& bars, float beat, int arpPerBeat, float arpGain) {
    float barLength = beat * 4;
    // Four bars of four 0.5 second beats end at 8.0, the length both loops give their clip. A
    // change to the beat or the number of bars needs the clip length changed with it.
    float end = barLength * static_cast<float>(bars.size());
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const Bar& bar = bars[b];
        float start = barLength * static_cast<float>(b);
        for (int k = 0; k < 2; ++k) {
            float at = start + static_cast<float>(k) * beat * 2;
            // The bass is the chord's first note an octave down: 60 becomes 48.
            t.Add({at, std::min(beat * 2, end - at), M(bar.chord[0] - 12), 0.34f, Wave::Sine, 0,
                   0.02f, 0.5f});
        }
        int steps = 4 * arpPerBeat;
        float step = beat / static_cast<float>(arpPerBeat);
        // The arpeggio goes up the chord and back: first, second, third, second.
        static constexpr std::array<int, 4> order = {0, 1, 2, 1};
        for (int s = 0; s < steps; ++s) {
            float at = start + static_cast<float>(s) * step;
            // Every second group of four steps is an octave higher. The chord 60, 64, 67 gives 60,
            // 64, 67, 64, then 72, 76, 79, 76.
            float note =
                bar.chord[static_cast<std::size_t>(order[static_cast<std::size_t>(s % 4)])] +
                (s % 8 >= 4 ? 12.0f : 0.0f);
            // A note lasts 2.5 steps, so it rings into the next ones. Near the end it is cut: with
            // 0.25 second steps, the last one starts at 7.75 and gets 0.25 instead of 0.625.
            t.Add({at, std::min(step * 2.5f, end - at), M(note), arpGain, Wave::Triangle, 0, 0.006f,
                   0.12f});
        }
        for (int k = 0; k < 4; ++k) {
            float note = bar.melody[static_cast<std::size_t>(k)];
            if (note <= 0) continue;
            float at = start + static_cast<float>(k) * beat;
            // Melody notes last 1.8 beats and overlap a note on the next beat. At 0.5 seconds a
            // beat that is 0.9, but only 0.5 on the tune's last beat.
            t.Add({at, std::min(beat * 1.8f, end - at), M(note), 0.22f, Wave::Sine, 0, 0.02f, 0.45f,
                   2.0f});
        }
    }
}

}  // namespace

std::vector<engine::ClipRef> MakeSounds() {
    // One slot for each index constant, 0 to 13. A new sound needs a larger size here as well as
    // its own entry, or the write falls outside the list.
    std::vector<engine::ClipRef> s(14);
    s[Click] = Clip(
        "click", 0.06f,
        [](Tone& t) {
            t.Add({0, 0.05f, 1500, 0.8f, Wave::Sine, 1000, 0.001f, 0.012f});
            t.Noise(0, 0.01f, 0.15f, 0.6f, 7);
        },
        0.55f);
    s[Shot] = Clip(
        "shot", 0.16f,
        [](Tone& t) {
            t.Add({0, 0.14f, 950, 0.7f, Wave::Triangle, 280, 0.003f, 0.05f});
            t.Noise(0, 0.07f, 0.35f, 0.8f, 11);
        },
        0.6f);
    s[Join] = Clip(
        "join", 0.12f,
        [](Tone& t) {
            t.Add({0, 0.1f, 560, 0.8f, Wave::Sine, 440, 0.002f, 0.03f});
            t.Add({0, 0.05f, 1120, 0.25f, Wave::Triangle, 0, 0.001f, 0.012f});
        },
        0.65f);
    s[Win] = Clip(
        "win", 1.4f,
        [](Tone& t) {
            const std::array<float, 4> notes = {72, 76, 79, 84};
            // The notes start 0.12 apart and ring to the clip's end. The last starts at 0.36,
            // lasts 1.04, and is louder with a longer release.
            for (std::size_t i = 0; i < notes.size(); ++i) {
                float at = 0.12f * static_cast<float>(i);
                bool last = i + 1 == notes.size();
                Bell(t, at, M(notes[i]), last ? 0.7f : 0.5f, last ? 0.5f : 0.2f, 1.4f - at);
            }
            // Two held notes come in with the last bell at 0.36 and end at 1.36, inside the 1.4
            // second clip.
            t.Add({0.36f, 1.0f, M(60), 0.25f, Wave::Triangle, 0, 0.05f, 0.5f});
            t.Add({0.36f, 1.0f, M(64), 0.2f, Wave::Triangle, 0, 0.05f, 0.5f});
        },
        0.7f);
    s[Merge] = Clip(
        "merge", 0.5f, [](Tone& t) { Bell(t, 0, M(76), 0.8f, 0.18f, 0.5f); }, 0.6f);
    s[ScorePop] = Clip(
        "score", 0.12f,
        [](Tone& t) {
            t.Add({0, 0.1f, 620, 0.8f, Wave::Sine, 1180, 0.003f, 0.05f});
        },
        0.5f);
    s[BoostSlow] = Clip(
        "boost_slow", 0.6f,
        [](Tone& t) {
            t.Add({0, 0.6f, 740, 0.7f, Wave::Triangle, 330, 0.01f, 0.3f, 6.0f});
        },
        0.6f);
    s[BoostStop] = Clip(
        "boost_stop", 0.6f,
        [](Tone& t) {
            Bell(t, 0, M(67), 0.6f, 0.25f, 0.6f);
            Bell(t, 0, M(74), 0.45f, 0.25f, 0.6f);
        },
        0.6f);
    s[BoostBack] = Clip(
        "boost_back", 0.5f,
        [](Tone& t) {
            t.Add({0, 0.25f, 900, 0.6f, Wave::Triangle, 450, 0.01f, 0.2f});
            // Starts 0.05 before the first tone ends, so there is no gap between them, and runs to
            // the clip's end at 0.5.
            t.Add({0.2f, 0.3f, 450, 0.6f, Wave::Triangle, 900, 0.01f, 0.15f});
        },
        0.6f);
    s[BoostUnion] = Clip(
        "boost_union", 0.5f,
        [](Tone& t) {
            const std::array<float, 4> notes = {79, 83, 86, 91};
            for (std::size_t i = 0; i < notes.size(); ++i) {
                // Starts only 0.045 apart make the four notes nearly a chord. Each gets what is
                // left of the clip, 0.365 for the last.
                float at = 0.045f * static_cast<float>(i);
                t.Add({at, 0.5f - at, M(notes[i]), 0.5f, Wave::Sine, 0, 0.002f, 0.1f});
            }
        },
        0.55f);
    s[Revive] = Clip(
        "revive", 1.1f,
        [](Tone& t) {
            // The four notes of a C major chord start together and last the whole clip.
            for (float n : {60.0f, 64.0f, 67.0f, 72.0f}) {
                t.Add({0, 1.1f, M(n), 0.3f, Wave::Triangle, 0, 0.35f, 0.6f});
            }
            t.Add({0, 0.8f, 300, 0.25f, Wave::Sine, 900, 0.3f, 0.5f});
        },
        0.6f);
    s[CountdownBeep] = Clip(
        "countdown", 0.16f,
        [](Tone& t) {
            t.Add({0, 0.15f, M(81), 0.8f, Wave::Sine, 0, 0.003f, 0.06f});
        },
        0.5f);
    s[CountdownGo] = Clip(
        "countdown_go", 0.35f, [](Tone& t) { Bell(t, 0, M(84), 0.7f, 0.12f, 0.35f); }, 0.55f);
    s[Lose] = Clip(
        "lose", 1.0f,
        [](Tone& t) {
            const std::array<float, 3> notes = {67, 63, 60};
            for (std::size_t i = 0; i < notes.size(); ++i) {
                // Three falling notes start at 0, 0.2 and 0.4. Each runs to the clip's end, and
                // the last has the longest release.
                float at = 0.2f * static_cast<float>(i);
                t.Add({at, 1.0f - at, M(notes[i]), 0.6f, Wave::Triangle, 0, 0.02f,
                       i + 1 == notes.size() ? 0.45f : 0.15f, 3.0f});
            }
        },
        0.55f);
    return s;
}

engine::ClipRef MainTheme() {
    // C, Am, F, G at 120 beats a minute: calm eighth-note arpeggios and a slow melody.
    return Clip(
        "main_theme", 8.0f,
        [](Tone& t) {
            Tune(t,
                 {{{60, 64, 67}, {76, 0, 74, 72}},
                  {{57, 60, 64}, {72, 0, 69, 0}},
                  {{53, 57, 60}, {69, 72, 74, 0}},
                  {{55, 59, 62}, {74, 0, 71, 0}}},
                 0.5f, 2, 0.1f);
        },
        0.8f);
}

engine::ClipRef GameSong() {
    // F, G, Em, Am with sixteenth-note arpeggios: a little busier under play.
    return Clip(
        "game_song", 8.0f,
        [](Tone& t) {
            // Four steps a beat make each 0.125 seconds long, so a bar runs through the eight-step
            // arpeggio twice, where the main theme does so once.
            Tune(t,
                 {{{53, 57, 60}, {72, 74, 76, 0}},
                  {{55, 59, 62}, {79, 0, 76, 74}},
                  {{52, 55, 59}, {71, 74, 0, 76}},
                  {{57, 60, 64}, {72, 0, 0, 0}}},
                 0.5f, 4, 0.07f);
        },
        0.8f);
}

std::int32_t BoostSound(std::int32_t kind) {
    // As an input, -1 is a real kind; as a result, it means no sound. Sounds drops negative
    // indices, so the result can be passed on without a test.
    switch (kind) {
        case -2:
            return BoostSlow;
        case 0:
            return BoostStop;
        case -1:
            return BoostBack;
        case 1:
            return BoostUnion;
        default:
            return -1;
    }
}

float CascadePitch(int step) {
    // Semitones above the first note for each step of a major scale, up to the octave.
    static constexpr std::array<int, 8> scale = {0, 2, 4, 5, 7, 9, 11, 12};
    // Negative steps count as the first merge, and steps past 7 stay on the octave.
    int s = std::clamp(step, 0, static_cast<int>(scale.size()) - 1);
    // Twelve semitones double the pitch. Step 4 is 7 semitones, about 1.5 times the pitch; step 7
    // is exactly twice.
    return std::pow(2.0f, static_cast<float>(scale[static_cast<std::size_t>(s)]) / 12.0f);
}

}  // namespace game::SoundBank
