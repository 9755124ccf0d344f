#include "game/merge/result_ball_preview.h"

#include <string>

#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "game/chain/ball_values.h"
#include "game/chain/game_config.h"
#include "game/level/level_target.h"

namespace game {

void ResultBallPreview::Start() {
    // The counter has already advanced: the finished level is the one before it.
    LevelTarget* levelTarget = target.Get();
    std::int32_t finished = levelTarget ? levelTarget->GetFinishedTargetValue() : 0;
    const DigitStruct* found = config ? FindDigit(config->Digits, finished) : nullptr;
    // A value the table lacks gets an all-zero entry (a colour defaults to white, not zero).
    const DigitStruct entry =
        found ? *found : DigitStruct{0, engine::Color::Clear(), engine::Color::Clear()};

    if (engine::UIText* text = value.Get()) {
        text->text = std::to_string(entry.Value);
        text->color = entry.TextColor;
    }
    if (engine::Image* image = ball.Get()) image->color = entry.BlockColor;
    if (engine::Image* image = glow.Get()) image->color = entry.BlockColor;
    if (engine::ParticleSystem* particles = sparkles.Get()) {
        particles->startColor = entry.BlockColor;
    }
}

}  // namespace game
