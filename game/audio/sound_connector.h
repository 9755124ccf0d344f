#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/scene_event.h"

namespace game {

/// How a scene's controls reach the sound pool; every call does nothing without a live pool.
/// The newest connector is the class-wide one.
class SoundConnector : public engine::Component {
public:
    /// Raised as the win sound starts.
    engine::SceneEvent<> onWinStart;
    /// Raised `waitTime` real seconds after the win sound started.
    engine::SceneEvent<> onWinEnd;
    float waitTime = 1;

    static SoundConnector* Instance();

    void Awake() override;
    void OnDestroy() override;

    void PlaySound(std::int32_t index);
    void PlayClick();
    void PlayPoint();
    void PlayWin();
    /// var true: sounds are heard.
    void SoundTurnOn(bool var);
    static void PlaySoundStatic(std::int32_t index);
    /// A game sound (common level, lightly varied pitch) from code that holds no connector,
    /// such as the boosts.
    static void PlayGameSoundStatic(std::int32_t index);
    /// The same at a chosen pitch.
    static void PlayGameSoundStatic(std::int32_t index, float pitch);

private:
    engine::Routine WinEnd(float seconds);
};

}  // namespace game
