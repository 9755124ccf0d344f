/*
 * Works out where a UI element lies on its canvas and which alpha, input flags and clip it
 * inherits. A node starts as the whole canvas; each step down the hierarchy copies the parent's
 * node, places the child in it, then applies the child's own groups and masks. A query for a
 * single object climbs to the outermost canvas and replays those steps downwards.
 */
#include "engine/ui/ui_node.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// The pivot is the centre, while canvas coordinates start at the bottom left: for 1080 x 1920 the
// rect's min is (-540, -960), which the (540, 960) shift maps to (0, 0).
UiNode ScreenNode(Vector2 size) {
    UiNode n;
    n.rect = {size * -0.5f, size};
    n.toCanvas = UiMatrix::Translate(size * 0.5f);
    return n;
}

}  // namespace

UiNode UiNode::Root(const Canvas& canvas) {
    return ScreenNode(canvas.Size());
}

void UiNode::ApplyModifiers(UiNode& node, const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (!(c->kinds() & (kind::kCanvasGroup | kind::kRectMask2D))) continue;
        if (!c->enabled() || c->IsDestroying()) continue;
        if (c->kinds() & kind::kCanvasGroup) {
            const auto* g = static_cast<const CanvasGroup*>(c.get());
            float a = std::clamp(g->alpha, 0.0f, 1.0f);
            // Replacing drops what was inherited: below a parent at 0.5, a group at 0.5 gives 0.5
            // here but 0.25 in the other branch. The clip is kept either way.
            if (g->ignoreParentGroups) {
                node.alpha = a;
                node.interactable = g->interactable;
                node.blocksRaycasts = g->blocksRaycasts;
            } else {
                node.alpha *= a;
                node.interactable = node.interactable && g->interactable;
                node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
            }
        } else {
            // The clip is an axis-aligned box, so a rotated mask clips to the bounds of its four
            // placed corners. The node's rect and matrix must be final by now.
            const UiRect& r = node.rect;
            Vector2 corners[4] = {r.min, {r.max().x, r.min.y}, r.max(), {r.min.x, r.max().y}};
            Vector2 lo = node.toCanvas.Apply(corners[0]), hi = lo;
            for (const Vector2& p : corners) {
                Vector2 q = node.toCanvas.Apply(p);
                lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
                hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
            }
            UiRect box = UiRect::FromMinMax(lo, hi);
            // The clip means nothing until clipped is set, so the first mask must not intersect
            // with it.
            node.clip = node.clipped ? node.clip.Intersect(box) : box;
            node.clipped = true;
        }
    }
}

UiNode UiNode::Enter(const UiNode& parent, const GameObject& child) {
    UiNode n = parent;
    // A child without a RectTransform keeps the parent's rectangle and matrix.
    if (const auto* rt = child.GetComponent<RectTransform>()) {
        UiMatrix local;
        rt->Place(parent.rect, n.rect, local);
        n.toCanvas = parent.toCanvas * local;
    }
    ApplyModifiers(n, child);
    return n;
}

bool UiNode::Of(const GameObject& object, UiNode& out) {
    // The chain from the object up; the outermost canvas on it is the root everything hangs off.
    thread_local std::vector<const GameObject*> chain;  // no allocation per query
    chain.clear();
    for (const GameObject* o = &object; o;) {
        chain.push_back(o);
        const Transform* p = o->transform().Parent();
        o = p ? &p->gameObject() : nullptr;
    }
    int root = -1;
    // The topmost object is last in the chain, so a canvas nested below another is entered like
    // any other object.
    for (int i = static_cast<int>(chain.size()) - 1; i >= 0; --i) {
        if (chain[static_cast<std::size_t>(i)]->GetComponent<Canvas>()) {
            root = i;
            break;
        }
    }
    int start;
    if (root >= 0) {
        const GameObject& top = *chain[static_cast<std::size_t>(root)];
        out = Root(*top.GetComponent<Canvas>());
        // Enter is not run for the root, so its own groups and masks are applied here.
        ApplyModifiers(out, top);
        start = root - 1;
    } else {
        // Outside any canvas: placed as if under a default one, so sizes still make sense.
        float s = Canvas::ScaleFactorFor({1080, 1920}, 1);
        out = ScreenNode(
            {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s});
        start = static_cast<int>(chain.size()) - 1;
    }
    // Parents go first, as each step builds on the node before. If the object is itself the root,
    // start is -1 and nothing is entered.
    for (int i = start; i >= 0; --i)
        out = Enter(out, *chain[static_cast<std::size_t>(i)]);
    return root >= 0;
}

}  // namespace engine
