/*
 * Tests the music player, the sound pool and their connectors on a hand-built scene, without a
 * level. Each test launches a world, makes the players it needs, drives them directly and reads
 * the device's log, the sources or the store. Fades and waits are tested by stepping frames of
 * 1/60 s, so a frame count stands for a length of time.
 */
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/audio/music_connector.h"
#include "game/audio/sound_connector.h"
#include "game/economy/prefs_keys.h"

#include "tests/game/audio/audio_fixture.h"

namespace game {
namespace {

using MusicAndSoundsTest = AudioFixture;

TEST_F(MusicAndSoundsTest, FreshInstallPlaysBothAndMutingSurvivesARestart) {
    Launch();
    Music* music = MakeMusic();
    Sounds* sounds = MakeSounds(2, 4);
    // A first start writes 0, not muted, for both keys; -1 would mean nothing was stored.
    EXPECT_EQ(store.GetInt("MusicOn", -1), 0);
    EXPECT_EQ(store.GetInt("SoundOn", -1), 0);
    EXPECT_FALSE(music->source.Get()->mute());

    // Passing false mutes, for the music as for the sounds, and stores 1.
    music->SoundOff(false);
    sounds->SoundTurnOn(false);
    EXPECT_EQ(store.GetInt("MusicOn", -1), 1);
    EXPECT_EQ(store.GetInt("SoundOn", -1), 1);

    Launch();
    // The old pointers went with the previous world, so both players are made again and must read
    // the mute from the store.
    music = MakeMusic();
    sounds = MakeSounds(2, 4);
    EXPECT_TRUE(music->source.Get()->mute());
    for (auto& v : sounds->Audios)
        EXPECT_TRUE(v.Get()->mute());
    sounds->PlaySound(0);
    // A muted sound is still played and logged; it is the voice's volume that is zero.
    EXPECT_EQ(device.VolumeOf(device.played.back().voice), 0.0f) << "muted voices are silent";
}

TEST_F(MusicAndSoundsTest, VoiceChoiceRestartsTheLastWhenTheOthersAreBusy) {
    Launch();
    Sounds* sounds = MakeSounds(3, 8);
    // Returns the voice the device used for the latest sound. No frames are stepped between calls,
    // so each earlier clip is still playing and its voice stays busy.
    auto voiceOf = [&](int index) {
        sounds->PlaySound(index);
        return device.played.back().voice;
    };
    int first = voiceOf(3);
    int second = voiceOf(3);
    int third = voiceOf(3);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_EQ(voiceOf(3), third) << "all busy: the last voice restarts";

    // Voice 1 is now the one idle voice, so it is chosen ahead of restarting the last.
    sounds->Audios[1].Get()->Stop();
    EXPECT_EQ(voiceOf(3), second) << "the second is idle again";
}

TEST_F(MusicAndSoundsTest, PlaySoundVolumesByIndex) {
    Launch();
    Sounds* sounds = MakeSounds(2, 8);
    struct Case {
        int index;
        float volume;
    };
    // Two voices serve four sounds, so from index 2 on the last voice is reused. Its volume must
    // be set for each play: it goes from 0.25 at index 2 to 1.0 at index 7.
    for (Case c : {Case{0, 0.6f}, Case{1, 0.25f}, Case{2, 0.25f}, Case{7, 1.0f}}) {
        sounds->PlaySound(c.index);
        ASSERT_FALSE(device.played.empty());
        EXPECT_EQ(device.played.back().clip, "s" + std::to_string(c.index));
        EXPECT_FLOAT_EQ(device.played.back().volume, c.volume) << c.index;
        EXPECT_FLOAT_EQ(device.played.back().pitch, 1.0f);
    }
    std::size_t before = device.played.size();
    // With eight clips the valid indices are 0 to 7, so -1 and 8 are the nearest misses on either
    // side.
    sounds->PlaySound(-1);
    sounds->PlaySound(8);
    sounds->PlayGameSound(8);
    EXPECT_EQ(device.played.size(), before) << "out of range plays nothing";
    sounds->PlayGameSound(3);
    EXPECT_FLOAT_EQ(device.played.back().volume, 0.6f);
    // A game sound may vary in pitch by about 0.015 either way; the extra 0.0001 allows for
    // rounding.
    EXPECT_NEAR(device.played.back().pitch, 1.0f, 0.0151f);
}

TEST_F(MusicAndSoundsTest, MusicSwitchesOnlyToAnotherTrackAndASwitchCancelsTheStopFade) {
    Launch();
    Music* music = MakeMusic(0.5f);
    engine::AudioSource* source = music->source.Get();
    Frames(40);
    EXPECT_EQ(device.Names(), std::vector<std::string>{"theme"});
    // With a ceiling of 0.5 the source settles at 0.25, and each later switch must come back to
    // that level.
    EXPECT_NEAR(source->volume(), 0.25f, 1e-4f);

    music->Play("Start");
    // A name that is neither Start nor Game also leads to the theme, so neither call restarts the
    // track.
    music->Play("Elsewhere");
    Frames(60);
    EXPECT_EQ(device.Names(), std::vector<std::string>{"theme"}) << "already the theme";

    music->Play("Game");
    Frames(80);
    EXPECT_EQ(device.Names(), (std::vector<std::string>{"theme", "song"}));
    EXPECT_NEAR(source->volume(), 0.25f, 1e-4f);

    Music::Stop();
    // Ten frames, about 0.17 s, catch the fade on its way down.
    Frames(10);
    float falling = source->volume();
    EXPECT_LT(falling, 0.25f);
    music->Play("Start");  // the switch replaces the stop fade
    Frames(120);
    EXPECT_EQ(device.Names().back(), "theme");
    // Had the stop fade kept running beside the switch, the volume would not have come back to
    // 0.25.
    EXPECT_NEAR(source->volume(), 0.25f, 1e-4f);
}

TEST_F(MusicAndSoundsTest, ConnectorsReachTheLivePlayersAndWinEndsAfterTheWait) {
    Launch();
    Music* music = MakeMusic();
    MakeSounds(2, 4);
    world->BeginBuild();
    auto* o = world->CreateObject("Audio");
    auto* musicConnector = o->AddComponent<MusicConnector>();
    auto* soundConnector = o->AddComponent<SoundConnector>();
    world->EndBuild();
    int starts = 0;
    int ends = 0;
    soundConnector->onWinStart.AddListener([&] { ++starts; });
    soundConnector->onWinEnd.AddListener([&] { ++ends; });

    soundConnector->PlayWin();
    // The win sound is clip 3, so the pool needs at least four clips.
    EXPECT_EQ(device.played.back().clip, "s3");
    EXPECT_EQ(starts, 1);
    // The wait is bracketed: not over after 50 frames (0.83 s), over after 70 (1.17 s).
    Frames(50);
    EXPECT_EQ(ends, 0);
    Frames(20);
    EXPECT_EQ(ends, 1);

    musicConnector->MusicOn(false);
    EXPECT_TRUE(music->source.Get()->mute());
    soundConnector->SoundTurnOn(false);
    EXPECT_EQ(store.GetInt("SoundOn", -1), 1);
}

}  // namespace
}  // namespace game
