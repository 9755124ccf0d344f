/*
 * Lays out a tree one axis at a time in two phases: inputs are gathered from the leaves up, then
 * controllers set sizes from the top down. Controllers register in one list shared by all worlds.
 * A partial rebuild uses that list to find the topmost enabled controllers below a root and lays
 * out just their subtrees.
 */
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/layout_interfaces.h"

namespace engine {

namespace {

// The pointers are non-owning and RebuildControllersUnder dereferences them, so a component must
// be unregistered before it is destroyed.
std::vector<Component*>& Controllers() {
    static std::vector<Component*> controllers;
    return controllers;
}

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
    ILayoutController* groups[8];
    int count = 0;
    for (const auto& c : o.Components()) {
        if (!c->isActiveAndEnabled()) continue;
        auto* controller = dynamic_cast<ILayoutController*>(c.get());
        if (!controller) continue;
        // A group may come before a fitter in the component list, so groups wait in the array
        // until the fitters have set the object's own size.
        if (dynamic_cast<ILayoutSelfController*>(controller)) {
            controller->SetLayout(axis);
        } else if (count < 8) {
            groups[count++] = controller;
        }
    }
    for (int i = 0; i < count; ++i)
        groups[i]->SetLayout(axis);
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

void LayoutRebuilder::RebuildControllersUnder(GameObject& root) {
    thread_local std::vector<GameObject*> tops;
    tops.clear();
    const Transform* rootTransform = &root.transform();
    for (Component* c : Controllers()) {
        GameObject& o = c->gameObject();
        // The list mixes worlds, and an entry may belong to an object that has since become
        // inactive.
        if (&o.world() != &root.world() || !c->isActiveAndEnabled()) continue;
        if (!o.transform().IsChildOf(rootTransform)) continue;
        // Top-level: no enabled controller on an object above it, up to the root.
        bool covered = false;
        if (&o != &root) {
            // With enabled controllers on A, its child B and B's child C, only A is kept, because
            // rebuilding A already reaches the other two.
            for (const Transform* p = o.transform().Parent(); p && !covered; p = p->Parent()) {
                for (Component* other : Controllers()) {
                    if (&other->gameObject() == &p->gameObject() && other->isActiveAndEnabled()) {
                        covered = true;
                        break;
                    }
                }
                if (p == rootTransform) break;
            }
        }
        // A fitter and a group on one object are two entries in the list but need a single
        // rebuild.
        if (!covered && std::find(tops.begin(), tops.end(), &o) == tops.end()) tops.push_back(&o);
    }
    for (GameObject* o : tops)
        Rebuild(*o);
}

void LayoutRebuilder::Register(Component& controller) {
    if (std::find(Controllers().begin(), Controllers().end(), &controller) == Controllers().end()) {
        Controllers().push_back(&controller);
    }
}

void LayoutRebuilder::Unregister(Component& controller) {
    std::erase(Controllers(), &controller);
}

}  // namespace engine
