/*
 * Draws a canvas's subtree and finds what lies under a screen point, both by walking the hierarchy
 * with a UiNode handed down from parent to child. Raycasting visits objects in the reverse of
 * drawing order, so its first hit is the graphic painted last at that point. Canvases put
 * themselves in a shared registry while enabled, and the static methods filter it by world. A
 * nested canvas is skipped by the walk of the one above and runs its own, but scale, units and
 * layout come from the root canvas.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_painter.h"

namespace engine {

namespace {

// Every enabled canvas of every world; raycasts filter by world.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// A canvas further down draws and raycasts its own subtree.
bool StartsOwnCanvas(const GameObject& o) {
    return o.GetComponent<Canvas>() != nullptr;
}

// A node with zero alpha paints nothing itself, yet its children are still visited: a group below
// that ignores its parents can be visible again.
void DrawNode(UiPainter& painter, const GameObject& object, const UiNode& node) {
    if (node.alpha > 0) {
        for (const auto& c : object.Components()) {
            // The kind bit is what makes the static_cast on the next line valid.
            if (!(c->kinds() & kind::kGraphic)) continue;
            const auto* g = static_cast<const Graphic*>(c.get());
            if (!g->isActiveAndEnabled()) continue;
            painter.SetNode(node);
            g->Populate(painter, node);
        }
    }
    for (const Transform* t : object.transform().Children()) {
        const GameObject& child = t->gameObject();
        if (!child.activeInHierarchy() || child.IsDestroying() || StartsOwnCanvas(child)) continue;
        DrawNode(painter, child, UiNode::Enter(node, child));
    }
}

// Fills `hit` only when it returns true. Children go before the object's own graphics because they
// are painted over them.
bool RaycastNode(const GameObject& object, const UiNode& node, Vector2 point, RaycastResult& hit) {
    // A mask hides everything of its subtree outside it, for the pointer too.
    if (node.clipped && !node.clip.Contains(point)) return false;
    const auto& children = object.transform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const GameObject& child = (*it)->gameObject();
        if (!child.activeInHierarchy() || child.IsDestroying() || StartsOwnCanvas(child)) continue;
        if (RaycastNode(child, UiNode::Enter(node, child), point, hit)) return true;
    }
    // Tested after the children, since a group below that ignores its parents may block the
    // pointer where this node lets it through.
    if (!node.blocksRaycasts) return false;
    const auto& comps = object.Components();
    bool inverted = false;
    UiMatrix toLocal;
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        if (!((*it)->kinds() & kind::kGraphic)) continue;
        auto* g = static_cast<Graphic*>(it->get());
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        // The matrix is inverted at most once per node, and not at all when the object has no
        // enabled raycast target.
        if (!inverted) {
            toLocal = node.toCanvas.Inverse();
            inverted = true;
        }
        if (g->IsRaycastLocationValid(toLocal.Apply(point), node)) {
            hit.gameObject = &g->gameObject();
            hit.graphic = g;
            return true;
        }
    }
    return false;
}

// Where this canvas's subtree starts: the whole screen for a root canvas, else its place in
// the canvas above.
UiNode StartNode(const Canvas& canvas) {
    UiNode node;
    if (canvas.IsRootCanvas()) {
        node = UiNode::Root(canvas);
        UiNode::ApplyModifiers(node, canvas.gameObject());
    } else {
        UiNode::Of(canvas.gameObject(), node);
    }
    return node;
}

}  // namespace

Canvas::~Canvas() {
    // OnDisable clears listed_, so the registry is searched here only for a canvas that is still
    // in it.
    if (listed_) std::erase(Registry(), this);
}

float Canvas::ScaleFactorFor(Vector2 reference, float match) {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A zero or negative reference has no usable ratio or logarithm, so the scale falls back to 1.
    if (reference.x <= 0 || reference.y <= 0) return 1;
    // Geometric blend: halfway between a 2x and a 0.5x ratio is 1x, not 1.25x.
    float lw = std::log2(w / reference.x), lh = std::log2(h / reference.y);
    float t = std::clamp(match, 0.0f, 1.0f);
    // For a 1080 x 960 screen and a 1080 x 1920 reference, lw is 0 and lh is -1; a match of 0.5
    // gives 2^-0.5, about 0.71 pixels per unit.
    return std::exp2(lw + (lh - lw) * t);
}

float Canvas::ScaleFactor() const {
    const Canvas* root = rootCanvas();
    return ScaleFactorFor(root->referenceResolution, root->matchWidthOrHeight);
}

Vector2 Canvas::Size() const {
    float s = ScaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

// Scales and flips y. With scale 0.5 on a screen 960 high, canvas point (100, 200) becomes (50,
// 860), and ScreenToCanvas turns that back into (100, 200).
Vector2 Canvas::CanvasToScreen(Vector2 p) const {
    float s = ScaleFactor();
    return {p.x * s, static_cast<float>(Screen::height()) - p.y * s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    float s = ScaleFactor();
    return {screen.x / s, (static_cast<float>(Screen::height()) - screen.y) / s};
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* p = transform().Parent(); p; p = p->Parent()) {
        // The presence of the component decides, not whether it is enabled.
        if (p->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

// Climbs all the way up without stopping at the first canvas, so the last one found is the
// outermost.
Canvas* Canvas::rootCanvas() const {
    const Canvas* top = this;
    for (const Transform* p = transform().Parent(); p; p = p->Parent()) {
        if (const Canvas* c = p->gameObject().GetComponent<Canvas>()) top = c;
    }
    return const_cast<Canvas*>(top);
}

void Canvas::UpdateLayout() {
    LayoutRebuilder::RebuildControllersUnder(gameObject());
}

void Canvas::UpdateAllLayouts(const World& world) {
    // The registry itself is iterated, so a layout pass must not enable, disable or destroy
    // canvases.
    for (Canvas* c : Registry()) {
        if (&c->gameObject().world() == &world && c->isActiveAndEnabled() && c->IsRootCanvas()) {
            c->UpdateLayout();
        }
    }
}

void Canvas::CollectTopMostFirst(const World& world, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Registry()) {
        if (&c->gameObject().world() == &world && c->isActiveAndEnabled()) out.push_back(c);
    }
    // Drawn last is on top: higher order, then later creation.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        // Orders 1000, 1000 and 1001 with ids 5, 9 and 2 sort to ids 2, 9, 5.
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
        return a->GetInstanceID() > b->GetInstanceID();
    });
}

RaycastResult Canvas::Raycast(Vector2 screen) const {
    RaycastResult hit;
    if (!isActiveAndEnabled()) return hit;
    // The point is converted by the root canvas because nested canvases are measured in its units
    // as well.
    RaycastNode(gameObject(), StartNode(*this), rootCanvas()->ScreenToCanvas(screen), hit);
    return hit;
}

void Canvas::Awake() {
    EventSystem::Get(gameObject().world());
}

void Canvas::OnEnable() {
    Renderer::OnEnable();
    if (!listed_) {
        Registry().push_back(this);
        listed_ = true;
    }
}

void Canvas::OnDisable() {
    if (listed_) {
        std::erase(Registry(), this);
        listed_ = false;
    }
    Renderer::OnDisable();
}

void Canvas::LateUpdate() {
    // Nested canvases are left out because the root's pass covers its whole tree.
    if (IsRootCanvas()) UpdateLayout();
}

Bounds2D Canvas::GetBounds() const {
    // The area reported is the main camera's view, wherever the canvas object stands; without a
    // main camera a huge fixed box takes its place.
    if (Camera* cam = Camera::MainIn(gameObject().world())) return cam->ViewBounds();
    return {{-1e6f, -1e6f}, {1e6f, 1e6f}};
}

void Canvas::Draw(DrawContext& context) const {
    UiPainter painter(context, *rootCanvas());
    DrawNode(painter, gameObject(), StartNode(*this));
}

}  // namespace engine
