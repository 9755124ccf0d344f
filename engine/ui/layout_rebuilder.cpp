#include "engine/ui/layout_rebuilder.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_interfaces.h"

namespace engine {

namespace {

void CalculateInputs(GameObject& o, RectAxis axis) {
    if (!o.activeInHierarchy() || o.IsDestroying()) return;
    for (Transform* t : o.transform().Children())
        CalculateInputs(t->gameObject(), axis);
    for (const auto& c : o.Components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) e->CalculateLayoutInput(axis);
    }
}

void SetLayouts(GameObject& o, RectAxis axis) {
    if (!o.activeInHierarchy() || o.IsDestroying()) return;
    // Own size first (fitters), then the children's (groups).
    for (const auto& c : o.Components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* s = dynamic_cast<ILayoutSelfController*>(c.get())) s->SetLayout(axis);
    }
    for (const auto& c : o.Components()) {
        if (!c->isActiveAndEnabled() || dynamic_cast<ILayoutSelfController*>(c.get())) continue;
        if (auto* g = dynamic_cast<ILayoutController*>(c.get())) g->SetLayout(axis);
    }
    for (Transform* t : o.transform().Children())
        SetLayouts(t->gameObject(), axis);
}

}  // namespace

void LayoutRebuilder::Rebuild(GameObject& root) {
    for (RectAxis axis : {RectAxis::Horizontal, RectAxis::Vertical}) {
        CalculateInputs(root, axis);
        SetLayouts(root, axis);
    }
}

}  // namespace engine
