/*
 * Builds a small audio scene by hand and keeps a log of what it plays. SetUp installs the store
 * and the device but creates no world, so a test calls Launch before MakeMusic, MakeSounds or
 * Frames. Launch replaces the world while the store and the device's log stay, which is how a test
 * can see settings survive a restart. Pointers returned by the Make methods point into the current
 * world and die with the next Launch.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "game/audio/music.h"
#include "game/audio/sounds.h"

namespace game {

/// A world with the music player and a sound pool on the silent device, which records what
/// was played.
class AudioFixture : public ::testing::Test {
public:
    engine::MemoryPreferencesStore store;
    engine::SilentAudioDevice device;
    std::unique_ptr<engine::World> world;

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        engine::Audio::SetDevice(&device);
    }
    void TearDown() override {
        // The world goes first, while the device and the store are still installed for its
        // components.
        world.reset();
        engine::Audio::SetDevice(nullptr);
        engine::Prefs::SetStore(nullptr);
    }

    static engine::ClipRef Clip(const std::string& name, float length = 0.5f) {
        // The Maker is left empty; tests tell clips apart by name.
        return std::make_shared<engine::AudioClip>(name, length, engine::AudioClip::Maker{});
    }

    /// A fresh process.
    void Launch() {
        world.reset();
        world = std::make_unique<engine::World>();
    }
    Music* MakeMusic(float ceiling = 0.125f) {
        world->BeginBuild();
        auto* o = world->CreateObject("Music");
        auto* source = o->AddComponent<engine::AudioSource>();
        source->loop = true;
        source->SetVolume(0);
        auto* music = o->AddComponent<Music>();
        music->source.Reset(source);
        music->mainTheme = Clip("theme");
        music->gameSong = Clip("song");
        // Set before EndBuild, like the source and the clips, so the player is fully wired when
        // the build ends.
        music->Volume = ceiling;
        world->EndBuild();
        return music;
    }
    Sounds* MakeSounds(int voices, int clips) {
        world->BeginBuild();
        auto* o = world->CreateObject("Sounds");
        auto* sounds = o->AddComponent<Sounds>();
        for (int i = 0; i < voices; ++i) {
            auto* v = o->AddComponent<engine::AudioSource>();
            // The first voice alone is set to 0.6; the others keep the volume of a new source.
            if (i == 0) v->SetVolume(0.6f);
            sounds->Audios.emplace_back(v);
        }
        for (int i = 0; i < clips; ++i)
            sounds->SoundsList.push_back(Clip("s" + std::to_string(i)));
        world->EndBuild();
        return sounds;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world->Step(1.0f / 60.0f);
    }
};

}  // namespace game
