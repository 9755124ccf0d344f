#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace game {

/// The floating timer of a used boost: the seconds left, the boost's icon and a shine, all
/// fading together.
class TimerVisual : public engine::Component {
public:
    engine::WeakRef<engine::TextRenderer> timerText;
    engine::WeakRef<engine::SpriteRenderer> timerIcon;
    engine::WeakRef<engine::SpriteRenderer> timerShine;

    float alpha() const { return alpha_; }
    /// Clamped to [0, 1]: the opacity of the text, the icon and the shine.
    void SetAlpha(float value);
    void SetIcon(const engine::Sprite& icon);
    /// Shows "<t> sec", t to the nearest whole second.
    void SetTime(float time);

private:
    float alpha_ = 1;
};

}  // namespace game
