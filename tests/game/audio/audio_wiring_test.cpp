/*
 * Checks in a full level scene that gameplay events, buttons and saved switches reach the audio
 * players. The tests raise events or send input, step frames and then read the log of the silent
 * device. Music and earlier steps write to the same log, so a test notes its length first and
 * looks at the entries after that point. The stored audio keys are mute flags: 1 under SoundOn or
 * MusicOn means silent, while an active switch means audible.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_device.h"
#include "game/audio/music.h"
#include "game/audio/settings.h"
#include "game/audio/sounds.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/level/level_target.h"
#include "game/shooting/player_control_and_shooting.h"
#include "game/ui/switch_panel.h"

#include "tests/game/level/level_scene_fixture.h"

namespace game {
namespace {

class AudioWiringTest : public LevelSceneFixture {
public:
    engine::SilentAudioDevice device;

    void SetUp() override {
        // The device must be in place before the base SetUp, or sounds started while the scene
        // comes up would miss the log.
        engine::Audio::SetDevice(&device);
        LevelSceneFixture::SetUp();
    }
    void TearDown() override {
        // Reverse order of SetUp: the scene is taken down while the device is still installed.
        LevelSceneFixture::TearDown();
        engine::Audio::SetDevice(nullptr);
    }
    /// The game sounds played since `from` (the music loops left out).
    std::vector<engine::SilentAudioDevice::Played> SoundsSince(std::size_t from) const {
        std::vector<engine::SilentAudioDevice::Played> out;
        for (std::size_t i = from; i < device.played.size(); ++i) {
            if (!device.played[i].loop) out.push_back(device.played[i]);
        }
        return out;
    }
    // Finds a switch by its save key, or returns null when no panel has it. The pointer belongs to
    // the current world, so it must be looked up again after Launch.
    SwitchPanel* Switch(const std::string& key) {
        for (auto* p : world->FindObjectsOfType<SwitchPanel>(true)) {
            if (p->saveKey == key) return p;
        }
        return nullptr;
    }
};

TEST_F(AudioWiringTest, AShotAMergeCascadeAndAWinSoundInOrderWithTheChimeRising) {
    IntoPlay();
    auto* shooter = Find<PlayerControlAndShooting>();
    auto* chain = Find<BallsMovementAndGenerator>();
    ASSERT_TRUE(shooter && chain);
    // Entries before this index come from reaching play and are not part of the sequence under
    // test.
    std::size_t from = device.played.size();
    shooter->onShoot.Raise();
    chain->onMerge.Raise();
    chain->onMerge.Raise();
    LevelTarget::OnGameWin.Raise(1);
    auto played = SoundsSince(from);
    std::vector<std::string> names;
    for (const auto& p : played)
        names.push_back(p.clip);
    EXPECT_EQ(names, (std::vector<std::string>{"shot", "merge", "merge", "win"}));
    ASSERT_EQ(played.size(), 4u);
    // Index 0 is the shot, so 1 and 2 are the two merges; the second must be more than 5% higher
    // in pitch.
    EXPECT_GT(played[2].pitch, played[1].pitch * 1.05f) << "the cascade climbs";

    shooter->onShoot.Raise();
    chain->onMerge.Raise();
    // The list holds copies taken before the second shot, so played[1] is still the first merge of
    // the first cascade.
    EXPECT_FLOAT_EQ(device.played.back().pitch, played[1].pitch) << "a new shot starts low";
}

TEST_F(AudioWiringTest, MusicFollowsTheScreenAndButtonsClick) {
    PastSplash();
    Frames(40);
    ASSERT_FALSE(device.played.empty());
    EXPECT_EQ(device.played.front().clip, "main_theme");
    std::size_t from = device.played.size();
    ASSERT_TRUE(Tap("Play Button"));
    Frames(90);
    auto played = SoundsSince(from);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front().clip, "click");
    // Searches the whole log from that index, because SoundsSince drops looping entries and would
    // hide the song.
    EXPECT_TRUE(std::any_of(device.played.begin() + static_cast<long>(from), device.played.end(),
                            [](const auto& p) { return p.clip == "game_song"; }))
        << "play starts the game song";
}

TEST_F(AudioWiringTest, TheSwitchesDecideWhatIsHeardAndAnOldMuteIsKept) {
    // A player who muted sound under the switch's old key before sound existed.
    store.DeleteAll();
    store.SetInt("Switch.Sound", 0);
    Launch();
    // The old key had 0 for off, the new one has 1 for muted, so the stored 0 becomes 1. Music had
    // no old value and ends at 0, audible. The default of -1 would show a key that was never
    // written.
    EXPECT_EQ(store.GetInt("SoundOn", -1), 1);
    EXPECT_EQ(store.GetInt("MusicOn", -1), 0);
    SwitchPanel* sound = Switch("Switch.Sound");
    SwitchPanel* music = Switch("Switch.Music");
    ASSERT_TRUE(sound && music);
    EXPECT_FALSE(sound->IsActive());
    EXPECT_TRUE(music->IsActive());
    for (auto& v : Sounds::Instance()->Audios)
        EXPECT_TRUE(v.Get()->mute());

    // Switching turns sound back on: the flag goes from 1 to 0 and the voices are unmuted at once,
    // without a restart.
    sound->Switch();
    EXPECT_EQ(store.GetInt("SoundOn", -1), 0);
    for (auto& v : Sounds::Instance()->Audios)
        EXPECT_FALSE(v.Get()->mute());
    music->Switch();
    EXPECT_EQ(store.GetInt("MusicOn", -1), 1);
    EXPECT_TRUE(Music::Instance()->source.Get()->mute());

    // The muted key wins over the old one from now on.
    store.SetInt("Switch.Music", 1);
    // MusicOn is still 1 from the switch above, so the old key's 1, which would mean on, must not
    // unmute the music at this launch.
    Launch();
    EXPECT_TRUE(Music::Instance()->source.Get()->mute());
    EXPECT_FALSE(Switch("Switch.Music")->IsActive());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(AudioWiringTest, AFiredBallJoiningTheChainTocks) {
    IntoPlay();
    Frames(240);  // the chain rolls onto the screen
    auto* chain = Find<BallsMovementAndGenerator>();
    ASSERT_TRUE(chain && !chain->Objects.empty());
    std::size_t from = device.played.size();
    engine::Vector2 at = {270, 300};
    // Press and release fall in different frames, so the input is seen as a held pointer and then
    // a release, which fires the ball.
    world->input().PointerDown(at);
    Frames(1);
    world->input().PointerUp(at);
    std::vector<std::string> names;
    // Gives the ball 120 frames to fly and reach the chain.
    for (int i = 0; i < 120; ++i)
        Frames(1);
    for (const auto& p : SoundsSince(from))
        names.push_back(p.clip);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "shot") << ::testing::PrintToString(names);
    // The shot must come first, but the join may be anywhere after it, since other sounds can come
    // in between.
    EXPECT_NE(std::find(names.begin(), names.end(), "join"), names.end())
        << ::testing::PrintToString(names);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(AudioWiringTest, ThePauseWindowCarriesTheSettingsComponent) {
    auto settings = world->FindObjectsOfType<Settings>(true);
    // Exactly one is required, and the fatal assertion also guards the index below.
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0]->gameObject().name, "Pause Window");
}

}  // namespace
}  // namespace game
