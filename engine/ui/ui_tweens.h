#pragma once

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

/// Tween shortcuts for UI elements in the current world. Each targets the component it
/// animates, so it ends silently when that component is destroyed and
/// Tweens::KillTweensOf(component) finds it. Scale and rotation go through the Transform
/// shortcuts of Tweens (the UI uses the Transform's scale and rotation).
class UiTweens {
public:
    static Tween DoAnchorPos(RectTransform& rect, Vector2 position, float duration);
    static Tween DoAnchorPosX(RectTransform& rect, float x, float duration);
    static Tween DoAnchorPosY(RectTransform& rect, float y, float duration);
    static Tween DoSizeDelta(RectTransform& rect, Vector2 size, float duration);
    static Tween DoFade(CanvasGroup& group, float alpha, float duration);
    static Tween DoFade(Graphic& graphic, float alpha, float duration);
    static Tween DoColor(Graphic& graphic, Color color, float duration);
    static Tween DoFillAmount(Image& image, float amount, float duration);
};

}  // namespace engine
