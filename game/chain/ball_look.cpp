/*
 * Writes the number first, so it is updated even when a missing config or an empty digit table
 * leaves the colours untouched.
 */
#include "game/chain/ball_look.h"

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/chain/ball_values.h"
#include "game/chain/game_config.h"

namespace game {

void ApplyBallLook(const GameConfig* config, std::int32_t value, engine::TextRenderer* text,
                   engine::SpriteRenderer* body, engine::SpriteRenderer* glow) {
    if (text) text->text = ValueText(value);
    if (!config) return;
    auto colors = BallColors(config->Digits, value);
    // Empty table only: with entries 2 and 4, value 8 still takes the colours of 4.
    if (!colors) return;
    if (body) body->color = colors->BlockColor;
    if (glow) glow->color = colors->BlockColor.WithAlpha(glow->color.a);
    if (text) text->color = colors->TextColor;
}

}  // namespace game
