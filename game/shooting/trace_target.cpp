/*
 * Colours and moves the aim ghost through weak references, skipping any visual part that is not
 * set.
 */
#include "game/shooting/trace_target.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace game {

void TraceTarget::SetVisual(const BallStruct& ballStruct) {
    // The alphas multiply: a block alpha of 1 with a sprite alpha of 0.5 leaves 0.5.
    if (auto* s = ball.Get())
        s->color = ballStruct.Color.WithAlpha(ballStruct.Color.a * s->color.a);
    if (auto* g = glow.Get())
        g->color = ballStruct.Color.WithAlpha(ballStruct.Color.a * g->color.a);
    if (auto* t = value.Get()) {
        t->text = std::to_string(ballStruct.Value);
        t->color = ballStruct.TextColor.WithAlpha(ballStruct.TextColor.a * t->color.a);
    }
}

void TraceTarget::SetPosition(engine::Vector3 pos) {
    // Without trans, the component's own object moves.
    engine::GameObject* o = trans.Get();
    (o ? o->transform() : transform()).SetPosition(pos);
}

}  // namespace game
