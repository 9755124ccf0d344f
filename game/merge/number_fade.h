#pragma once

#include "engine/core/object.h"
#include "engine/render/text_renderer.h"
#include "game/chain/ball.h"

namespace game {

/// A ball's number faded as a whole. The text's outline keeps an alpha of its own, so it is
/// faded along with the text and given back its authored alpha afterwards.
class NumberFade {
public:
    NumberFade() = default;
    explicit NumberFade(Ball* ball) {
        engine::TextRenderer* t = ball ? ball->BallVisualText() : nullptr;
        text_.Reset(t);
        if (t) outlineAlpha_ = t->outlineColor.a;
    }
    /// 0 hides the number, 1 shows it as authored.
    void Set(float alpha) const {
        if (engine::TextRenderer* t = text_.Get()) {
            t->color.a = alpha;
            t->outlineColor.a = outlineAlpha_ * alpha;
        }
    }

private:
    engine::WeakRef<engine::TextRenderer> text_;
    float outlineAlpha_ = 1;
};

}  // namespace game
