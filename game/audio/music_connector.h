#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

/// How a scene's controls reach the music: the newest connector is the class-wide one, and it
/// asks for the main theme as it wakes.
class MusicConnector : public engine::Component {
public:
    static MusicConnector* Instance();

    void Awake() override;
    void OnDestroy() override;

    /// "Game" or "Start".
    void PlayMusic(const std::string& scene);
    /// music true: heard.
    void MusicOn(bool music);
    void FadeIn() {}
    void FadeOut() {}
};

}  // namespace game
