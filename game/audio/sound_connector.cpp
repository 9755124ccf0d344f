/*
 * Hands a scene's sound requests to the live Sounds pool. Interface sounds take the pool's
 * PlaySound path and game sounds its PlayGameSound path; a win also raises an event at its start
 * and another after a wait.
 */
#include "game/audio/sound_connector.h"

#include "game/audio/sound_bank.h"
#include "game/audio/sounds.h"

namespace game {
namespace {
SoundConnector* instance = nullptr;
}

SoundConnector* SoundConnector::Instance() {
    return instance;
}

void SoundConnector::Awake() {
    instance = this;
}

void SoundConnector::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SoundConnector::PlaySound(std::int32_t index) {
    if (auto* s = Sounds::Instance()) s->PlaySound(index);
}

void SoundConnector::PlayClick() {
    if (auto* s = Sounds::Instance()) s->PlaySound(SoundBank::Click);
}

void SoundConnector::PlayPoint() {
    // The same clip as the click, but this path varies its pitch a little while PlayClick keeps it
    // fixed.
    if (auto* s = Sounds::Instance()) s->PlayGameSound(SoundBank::Click);
}

void SoundConnector::PlayWin() {
    auto* s = Sounds::Instance();
    // Without a pool neither event is raised, so listeners must not count on them to move the game
    // on.
    if (!s) return;
    onWinStart.Raise();
    // The wait is copied when the routine starts, so a later change of waitTime does not affect
    // it. Two wins in a row run two waits and raise onWinEnd twice.
    StartRoutine(WinEnd(waitTime));
    s->PlayGameSound(SoundBank::Win);
}

void SoundConnector::SoundTurnOn(bool var) {
    if (auto* s = Sounds::Instance()) s->SoundTurnOn(var);
}

void SoundConnector::PlaySoundStatic(std::int32_t index) {
    if (auto* s = Sounds::Instance()) s->PlaySound(index);
}

void SoundConnector::PlayGameSoundStatic(std::int32_t index) {
    if (auto* s = Sounds::Instance()) s->PlayGameSound(index);
}

void SoundConnector::PlayGameSoundStatic(std::int32_t index, float pitch) {
    if (auto* s = Sounds::Instance()) s->PlayGameSound(index, pitch);
}

engine::Routine SoundConnector::WinEnd(float seconds) {
    co_await engine::WaitRealSeconds(seconds);
    onWinEnd.Raise();
}

}  // namespace game
