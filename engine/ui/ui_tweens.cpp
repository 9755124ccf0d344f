/*
 * Builds tweens from a getter and setter pair handed to Tweens::To together with the end value and
 * the duration. Each method works the same way: it takes the component's address, lets both
 * lambdas copy that pointer, and ties the tween to the component with SetTarget. The lambdas check
 * nothing themselves, so a shortcut added here needs the SetTarget call as well.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The getters and setters capture the raw component: a tween's target check runs before every
// access, so they never touch a destroyed one.

Tween UiTweens::DoAnchorPos(RectTransform& rect, Vector2 position, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->anchoredPosition; },
                      [r](Vector2 v) { r->anchoredPosition = v; }, position, duration)
        .SetTarget(rect);
}

// Writes x alone, so y stays free for other code or for a DoAnchorPosY tween running beside this
// one.
Tween UiTweens::DoAnchorPosX(RectTransform& rect, float x, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->anchoredPosition.x; },
                      [r](float v) { r->anchoredPosition.x = v; }, x, duration)
        .SetTarget(rect);
}

Tween UiTweens::DoAnchorPosY(RectTransform& rect, float y, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->anchoredPosition.y; },
                      [r](float v) { r->anchoredPosition.y = v; }, y, duration)
        .SetTarget(rect);
}

Tween UiTweens::DoSizeDelta(RectTransform& rect, Vector2 size, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->sizeDelta; }, [r](Vector2 v) { r->sizeDelta = v; }, size,
                      duration)
        .SetTarget(rect);
}

Tween UiTweens::DoFade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return Tweens::To([g] { return g->alpha; }, [g](float v) { g->alpha = v; }, alpha, duration)
        .SetTarget(group);
}

// Fades through the alpha of the graphic's own color and leaves r, g and b as they are.
Tween UiTweens::DoFade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Tweens::To([g] { return g->color.a; }, [g](float v) { g->color.a = v; }, alpha, duration)
        .SetTarget(graphic);
}

// Alpha is part of the color and moves too; pass the current alpha in `color` to keep it.
Tween UiTweens::DoColor(Graphic& graphic, Color color, float duration) {
    Graphic* g = &graphic;
    return Tweens::To([g] { return g->color; }, [g](Color v) { g->color = v; }, color, duration)
        .SetTarget(graphic);
}

Tween UiTweens::DoFillAmount(Image& image, float amount, float duration) {
    Image* i = &image;
    return Tweens::To([i] { return i->fillAmount; }, [i](float v) { i->fillAmount = v; }, amount,
                      duration)
        .SetTarget(image);
}

}  // namespace engine
