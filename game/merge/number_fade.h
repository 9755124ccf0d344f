#pragma once

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/tween/tweens.h"
#include "game/chain/ball.h"

namespace game {

/// Stops whatever an effect still tweens on a ball's picture (body, glow, number), before the
/// picture is put back.
inline void StopPictureTweens(Ball& ball) {
    for (engine::SpriteRenderer* r : {ball.BallRenderer(), ball.Glow.Get()}) {
        if (!r) continue;
        engine::Tweens::KillTweensOf(*r);
        engine::Tweens::KillTweensOf(r->transform());
    }
    if (engine::TextRenderer* t = ball.BallVisualText()) engine::Tweens::KillTweensOf(*t);
}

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
