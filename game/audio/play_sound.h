#pragma once

#include "engine/core/component.h"
#include "game/audio/audio_manager.h"

namespace game {

/// A button's sound through the class-wide `AudioManager`.
class PlaySound : public engine::Component {
public:
    SoundType type = SoundType::Click;
    void OnClick_PlaySound();
};

}  // namespace game
