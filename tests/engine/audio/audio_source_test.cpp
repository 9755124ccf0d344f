/*
 * Checks AudioSource playback on a SilentAudioDevice, and the samples that Tone makes. The world's
 * steps move playback on, so no real time passes. The device is a local object registered through
 * Audio::SetDevice, so it is unregistered before it goes out of scope.
 */
#include <cmath>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/audio/tone.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// The samples come from a callback, which captures the length by value because it outlives this
// call.
ClipRef Beep(float length) {
    return std::make_shared<AudioClip>("beep", length, [length] {
        Tone t(length);
        t.Add({0, length, 880, 1});
        return t.Finish(0.5f);
    });
}

TEST(AudioSourceTest, PlaysForTheClipsLengthAndMutesToSilence) {
    SilentAudioDevice device;
    Audio::SetDevice(&device);
    World world;
    auto* source = world.CreateObject("Voice")->AddComponent<AudioSource>();
    source->clip = Beep(0.1f);
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->SetMute(true);
    EXPECT_EQ(device.VolumeOf(device.played.back().voice), 0.0f) << "muted sends silence";
    EXPECT_EQ(source->volume(), 0.5f) << "the volume itself is kept";
    // Seven frames last about 0.117 s, just past the clip's 0.1 s.
    for (int i = 0; i < 7; ++i)
        world.Step(1.0f / 60.0f);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    // Half a second, five times the clip's length.
    for (int i = 0; i < 30; ++i)
        world.Step(1.0f / 60.0f);
    EXPECT_TRUE(source->isPlaying()) << "a loop plays until stopped";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    Audio::SetDevice(nullptr);
}

TEST(ToneTest, NeverClipsAndStartsAndEndsAtRest) {
    Tone t(0.2f);
    // Six full-volume tones and the noise overlap, so their plain sum would go far beyond full
    // scale.
    for (int i = 0; i < 6; ++i)
        t.Add({0, 0.2f, 200.0f * (i + 1), 1.0f, Tone::Wave::SoftSquare});
    t.Noise(0, 0.1f, 1, 0.5f, 3);
    auto samples = t.Finish(0.7f);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(0.2f * AudioClip::kSampleRate));
    int peak = 0;
    for (auto s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    // Finish scales the loudest sample to the requested level: 0.7 * 32767 is about 22937, with 2
    // allowed for rounding.
    EXPECT_NEAR(peak, 0.7 * 32767, 2);
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
}

}  // namespace
}  // namespace engine
