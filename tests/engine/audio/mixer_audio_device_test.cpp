/*
 * Plays a tone through the real mixer and inspects the bytes it wrote to a file. The mixer runs in
 * real time, so the test sleeps between steps and compares the file as it grows.
 */
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/tone.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

#include "tests/support/temp_dir.h"

namespace engine {
namespace {

std::vector<char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An empty range counts as silent, so a start at or past the end returns true. A caller has to
// check separately that there were bytes to look at.
bool Silent(const std::vector<char>& bytes, std::size_t from) {
    for (std::size_t i = from; i < bytes.size(); ++i) {
        if (bytes[i] != 0) return false;
    }
    return true;
}

// SDL's "disk" driver writes what the mixer really played to a file.
TEST(MixerAudioDeviceTest, WhatIsPlayedReachesTheDeviceAndMutingSilencesIt) {
    support::TempDir dir("mergeline-disk-audio");
    std::string file = dir.File("out.raw");
    const char* oldDriver = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    std::string keep = oldDriver ? oldDriver : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    bool opened = Audio::Open();
    // Done before the skip, which leaves the test at once.
    if (oldDriver) setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    if (!opened) GTEST_SKIP() << "no disk audio driver here";
    {
        // The inner scope destroys the world and its source before the device is closed.
        World world;
        auto* source = world.CreateObject("Voice")->AddComponent<AudioSource>();
        source->clip = std::make_shared<AudioClip>("hum", 2.0f, [] {
            Tone t(2.0f);
            t.Add({0, 2.0f, 440, 1, Tone::Wave::Sine, 0, 0.005f, 100});
            return t.Finish(0.5f);
        });
        source->Play();
        // The three sleeps add up to 650 ms, well within the 2 s clip, so the source cannot end by
        // itself.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        EXPECT_TRUE(source->isPlaying());
        EXPECT_FALSE(Silent(ReadAll(file), 0)) << "the tone was heard";

        source->SetMute(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        // Sound mixed before the mute may still have been on its way to the file, so silence is
        // expected only from the size reached after the wait.
        std::size_t mutedFrom = ReadAll(file).size();
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        std::vector<char> after = ReadAll(file);
        EXPECT_GT(after.size(), mutedFrom) << "the device kept running";
        EXPECT_TRUE(Silent(after, mutedFrom)) << "muted is silent";
        EXPECT_TRUE(source->isPlaying()) << "muted sources keep playing";
    }
    Audio::Close();
}

}  // namespace
}  // namespace engine
