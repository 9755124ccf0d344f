/*
 * Writes one clamped opacity, an icon and a rounded time into the text and sprite renderers it
 * refers to; a renderer that is gone is skipped.
 */
#include "game/boosts/timer_visual.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace game {

void TimerVisual::SetAlpha(float value) {
    alpha_ = engine::Mathf::Clamp01(value);
    if (auto* t = timerText.Get()) t->color.a = alpha_;
    if (auto* i = timerIcon.Get()) i->color.a = alpha_;
    if (auto* s = timerShine.Get()) s->color.a = alpha_;
}

void TimerVisual::SetIcon(const engine::Sprite& icon) {
    if (auto* i = timerIcon.Get()) i->sprite = icon;
}

void TimerVisual::SetTime(float time) {
    // To the nearest whole second, halves to the even one.
    auto seconds = static_cast<long>(std::nearbyint(time));
    // In the default rounding mode 2.5 shows as 2 and 3.5 as 4.
    if (auto* t = timerText.Get()) t->text = engine::Format("{0} sec", seconds);
}

}  // namespace game
