/*
 * Connects the scene's events to music and sound effects. WireAudio settles the saved mute
 * switches, makes the two players if they do not exist, puts the connectors on one "Audio" object
 * and then subscribes them to buttons, switches, shooting, merges, boosts, the revive countdown
 * and the end of a level. The game code only raises events and needs no knowledge of sound.
 * ChainSounds adds what no event tells: it compares the chain's size from frame to frame, and it
 * carries the cascade count that a shot resets and a merge advances.
 */
#include "scenes/audio_wiring.h"

#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/audio/music.h"
#include "game/audio/music_connector.h"
#include "game/audio/settings.h"
#include "game/audio/sound_bank.h"
#include "game/audio/sound_connector.h"
#include "game/audio/sounds.h"
#include "game/boosts/boosts_adapter.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/economy/prefs_keys.h"
#include "game/level/game_manager.h"
#include "game/level/level_target.h"
#include "game/level/player_connection_window.h"
#include "game/shooting/player_control_and_shooting.h"
#include "game/ui/switch_panel.h"
#include "game/ui/window.h"

namespace scenes {
namespace {

constexpr int kVoices = 8;
constexpr float kSoundLevel = 0.6f;
constexpr float kMusicCeiling = 0.3f;

// Hears the shot ball join the chain: the chain grew by more than it spawned. Also counts the
// merges of one shot, so each step of a cascade chimes a note higher.
class ChainSounds : public engine::Component {
public:
    engine::WeakRef<game::BallsMovementAndGenerator> chain;
    int cascade = 0;

    void Start() override {
        if (auto* c = chain.Get()) {
            // The balls present at the start form the baseline, so they are not heard as a join.
            last_ = c->Objects.size();
            c->onBallSpawned.Connect(this, [this] { ++spawned_; });
        }
    }
    // Running after the frame's updates lets the size and the spawn count cover the same frame.
    void LateUpdate() override {
        auto* c = chain.Get();
        if (!c) return;
        std::size_t now = c->Objects.size();
        // With 20 balls before and 2 spawned, 23 now means one was shot in, while 22 stays silent.
        // The sum is on the right because the sizes are unsigned: subtracting would wrap round to
        // a huge number when the chain shrinks.
        if (now > last_ + spawned_) {
            game::SoundConnector::PlaySoundStatic(game::SoundBank::Join);
        }
        // Both values restart each frame; a spawn count carried over would hide a later join.
        last_ = now;
        spawned_ = 0;
    }

private:
    std::size_t last_ = 0;
    std::size_t spawned_ = 0;
};

// Makes the clips' samples off the main loop so the first frames stay quick; a clip asked to
// play before it is ready waits for it. Silent, nothing is made at all.
void Prewarm(std::vector<engine::ClipRef> clips) {
    if (!engine::Audio::Device().IsAudible()) return;
    // The thread is detached and may outlive this call, so the list is moved into it and not
    // referred to.
    std::thread([clips = std::move(clips)] {
        for (const auto& c : clips)
            c->Samples();
    }).detach();
}

void MakeMusicAndSounds(engine::World& w) {
    // The music and sound players are checked separately, so whichever already exists is kept and
    // is not set up again.
    if (!game::Music::Instance()) {
        engine::GameObject* o = w.CreateObject("Music");
        auto* source = o->AddComponent<engine::AudioSource>();
        source->loop = true;
        // The source starts silent; the level meant for the music goes to Music as Volume.
        source->SetVolume(0);
        auto* music = o->AddComponent<game::Music>();
        music->source.Reset(source);
        music->mainTheme = game::SoundBank::MainTheme();
        music->gameSong = game::SoundBank::GameSong();
        music->Volume = kMusicCeiling;
        Prewarm({music->mainTheme, music->gameSong});
    }
    if (!game::Sounds::Instance()) {
        engine::GameObject* o = w.CreateObject("Sounds");
        auto* sounds = o->AddComponent<game::Sounds>();
        for (int i = 0; i < kVoices; ++i) {
            auto* voice = o->AddComponent<engine::AudioSource>();
            if (i == 0) voice->SetVolume(kSoundLevel);
            sounds->Audios.emplace_back(voice);
        }
        sounds->SoundsList = game::SoundBank::MakeSounds();
        Prewarm(sounds->SoundsList);
    }
}

}  // namespace

void WireAudio(engine::World& w) {
    w.BeginBuild();
    // Before the players wake: a player who switched sound or music off under the switches'
    // own keys stays muted.
    game::SwitchPanel::MoveToMutedKey("Switch.Music", game::PrefsKeys::MusicOn);
    game::SwitchPanel::MoveToMutedKey("Switch.Sound", game::PrefsKeys::SoundOn);
    MakeMusicAndSounds(w);

    engine::GameObject* audio = w.CreateObject("Audio");
    auto* music = audio->AddComponent<game::MusicConnector>();
    auto* sound = audio->AddComponent<game::SoundConnector>();

    // This reaches only the buttons that exist now, so the scene's interface must be built before
    // WireAudio is called.
    for (auto* button : w.FindObjectsOfType<engine::Button>(true)) {
        button->onClick.Connect(sound, &game::SoundConnector::PlayClick);
    }
    for (auto* panel : w.FindObjectsOfType<game::SwitchPanel>(true)) {
        bool isMusic = panel->saveKey == "Switch.Music";
        // Panels that save under other keys have nothing to do with sound and are left alone.
        if (!isMusic && panel->saveKey != "Switch.Sound") continue;
        // The key has to be in place before Refresh, so that the panel's state comes from the
        // muted key and the raise below passes on that state.
        panel->mutedKey = isMusic ? game::PrefsKeys::MusicOn.name : game::PrefsKeys::SoundOn.name;
        panel->Refresh();
        panel->onTurnChange.Raise(panel->IsActive());  // the knob follows the muted key
        // The connectors are attached after the raise above, so setting the knob does not reach
        // them as if the player had turned the switch.
        if (isMusic) {
            panel->onTurnChange.Connect(music, &game::MusicConnector::MusicOn);
        } else {
            panel->onTurnChange.Connect(sound, &game::SoundConnector::SoundTurnOn);
        }
    }

    for (auto* window : w.FindObjectsOfType<game::Window>(true)) {
        // The window is recognised by its object name, so renaming it would leave it without
        // Settings.
        if (window->gameObject().name == "Pause Window") {
            window->gameObject().AddComponent<game::Settings>();
        }
    }

    auto* chainSounds = audio->AddComponent<ChainSounds>();
    if (auto* shooter = w.FindObjectOfType<game::PlayerControlAndShooting>(true)) {
        // Starting again at zero with each shot keeps one shot's merges from raising the pitch of
        // the next.
        shooter->onShoot.Connect(chainSounds, [chainSounds] {
            chainSounds->cascade = 0;
            game::SoundConnector::PlaySoundStatic(game::SoundBank::Shot);
        });
    }
    if (auto* chain = w.FindObjectOfType<game::BallsMovementAndGenerator>(true)) {
        // Start takes its baseline through this reference, so it is set here during the wiring.
        // Without a chain, LateUpdate returns at once.
        chainSounds->chain.Reset(chain);
        // The count is raised after its value is used: the first merge of a shot plays at the
        // pitch for 0, the second at the pitch for 1.
        chain->onMerge.Connect(chainSounds, [chainSounds] {
            game::SoundConnector::PlayGameSoundStatic(
                game::SoundBank::Merge, game::SoundBank::CascadePitch(chainSounds->cascade++));
        });
    }
    // This event is static and does not belong to an object of the scene, so the connection is
    // made in the name of this scene's sound connector.
    game::GameManager::OnScoreGetEvent.Connect(sound, [](std::int32_t) {
        game::SoundConnector::PlayGameSoundStatic(game::SoundBank::ScorePop);
    });
    game::BoostsAdapter::BoostCall.Connect(sound, [](std::int32_t kind) {
        game::SoundConnector::PlayGameSoundStatic(game::SoundBank::BoostSound(kind));
    });
    if (auto* count = w.FindObjectOfType<game::PlayerConnectionWindow>(true)) {
        // The countdown runs only after a revive: its start is the revive's moment.
        count->OnConnectionStart.Connect(
            sound, [] { game::SoundConnector::PlayGameSoundStatic(game::SoundBank::Revive); });
        count->OnRepeatCount.Connect(sound, [](engine::CanvasGroup*, engine::RectTransform*) {
            game::SoundConnector::PlayGameSoundStatic(game::SoundBank::CountdownBeep);
        });
        count->ConnectionDone.Connect(
            sound, [] { game::SoundConnector::PlayGameSoundStatic(game::SoundBank::CountdownGo); });
    }
    game::LevelTarget::OnGameWin.Connect(sound, [sound](std::int32_t) { sound->PlayWin(); });
    game::GameManager::OnGameLose.Connect(sound, [](std::int32_t) {
        game::SoundConnector::PlayGameSoundStatic(game::SoundBank::Lose);
    });
    // Only the start of play asks for the "Game" music here, and the request goes through this
    // scene's connector, not straight to the player.
    game::GameManager::OnStart.Connect(music, [music] { music->PlayMusic("Game"); });
    w.EndBuild();
}

}  // namespace scenes
