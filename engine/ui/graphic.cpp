/*
 * Works out what a graphic needs to be drawn and hit-tested: its final colour, its rectangle, the
 * canvas it belongs to and the default hit area.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_node.h"

namespace engine {

Color Graphic::DrawColor(const UiNode& node) const {
    Color c = color * tint_;
    c.a *= node.alpha;
    return c;
}

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    if (RectTransform* rt = rectTransform()) return rt->canvas();
    // Without a RectTransform the search starts at the object itself and climbs its parents.
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

bool Graphic::IsRaycastLocationValid(Vector2 local, const UiNode& node) const {
    return node.rect.Contains(local);
}

}  // namespace engine
