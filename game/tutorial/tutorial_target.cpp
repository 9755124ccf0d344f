/*
 * Turns a tutorial's target into a circle on the screen. The factories fill one of two weak
 * references, and ScreenCircle resolves them anew on each call: a field object is projected
 * through the main camera, a UI element is boxed by the corners that Enclose gathers. The centre
 * and radius count only when it returns true.
 */
#include "game/tutorial/tutorial_target.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

// Grows [lo, hi] to hold the screen corners of `rect` when it is shown.
void Enclose(const engine::RectTransform& rect, engine::Vector2& lo, engine::Vector2& hi,
             bool& any) {
    if (!rect.gameObject().activeInHierarchy()) return;
    engine::Vector2 corners[4];
    rect.GetScreenCorners(corners);
    for (engine::Vector2 c : corners) {
        // The first corner replaces both bounds, so their starting values never widen the box;
        // `any` carries that over to the next rect.
        lo = any ? engine::Vector2{std::min(lo.x, c.x), std::min(lo.y, c.y)} : c;
        hi = any ? engine::Vector2{std::max(hi.x, c.x), std::max(hi.y, c.y)} : c;
        any = true;
    }
}

}  // namespace

TutorialTarget TutorialTarget::Field(engine::GameObject* object, float radius) {
    TutorialTarget t;
    t.field.Reset(object);
    t.fieldRadius = radius;
    return t;
}

TutorialTarget TutorialTarget::Ui(engine::RectTransform* rect) {
    TutorialTarget t;
    t.ui.Reset(rect);
    return t;
}

bool TutorialTarget::IsSet() const {
    return field.Get() || ui.Get();
}

bool TutorialTarget::ScreenCircle(const engine::World& world, engine::Vector2& centre,
                                  float& radius) const {
    // A live field object decides the result alone: when it is inactive, `ui` is not tried.
    if (engine::GameObject* o = field.Get()) {
        if (!o->activeInHierarchy()) return false;
        engine::Camera* cam = engine::Camera::MainIn(world);
        if (!cam) return false;
        engine::Vector3 at = o->transform().Position();
        centre = cam->WorldToScreenPoint(at);
        // Projecting a second point `fieldRadius` along world x makes the radius follow the
        // camera's scale.
        engine::Vector2 edge = cam->WorldToScreenPoint(at + engine::Vector3{fieldRadius, 0, 0});
        radius = engine::Vector2::Distance(centre, edge);
        return true;
    }
    if (engine::RectTransform* r = ui.Get()) {
        engine::Vector2 lo, hi;
        bool any = false;
        if (!r->gameObject().activeInHierarchy()) return false;
        for (engine::Transform* child : r->transform().Children()) {
            if (auto* c = child->gameObject().GetComponent<engine::RectTransform>())
                Enclose(*c, lo, hi, any);
        }
        // With no shown child to enclose, the element's own rect stands in; it was found active
        // above, so the box gets filled.
        if (!any) Enclose(*r, lo, hi, any);
        centre = (lo + hi) * 0.5f;
        // Half the longer side: a 200 by 80 box gives a radius of 100.
        radius = 0.5f * std::max(hi.x - lo.x, hi.y - lo.y);
        return true;
    }
    return false;
}

}  // namespace game
