#pragma once

#include <cstdint>

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace game {

class GameConfig;

/// Writes a ball value on a ball's picture: the number, and the body, glow and number colours
/// from the digit table (the glow keeps its own transparency). Shared by chain and queue balls.
void ApplyBallLook(const GameConfig* config, std::int32_t value, engine::TextRenderer* text,
                   engine::SpriteRenderer* body, engine::SpriteRenderer* glow);

}  // namespace game
