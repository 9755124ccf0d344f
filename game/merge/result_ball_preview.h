#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class ParticleSystem;
class UIText;
}  // namespace engine

namespace game {

class GameConfig;
class LevelTarget;

/// The end screen's picture of the level's target ball: its value and colours, read from the
/// digit table when it starts (all zero for a value the table lacks).
class ResultBallPreview : public engine::Component {
public:
    const GameConfig* config = nullptr;
    engine::WeakRef<LevelTarget> target;
    engine::WeakRef<engine::UIText> value;
    engine::WeakRef<engine::Image> ball;
    engine::WeakRef<engine::Image> glow;
    engine::WeakRef<engine::ParticleSystem> sparkles;

    void Start() override;
};

}  // namespace game
