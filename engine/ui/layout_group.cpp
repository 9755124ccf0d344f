/*
 * Measures a group's children and then places them, one axis at a time. CalculateLayoutInput
 * gathers the children that take part and stores the axis's minimum, preferred and flexible
 * totals; SetLayout combines those totals with the group's actual size and writes anchors, sizes
 * and positions into the children. SetLayout therefore has to follow the calculation for the same
 * axis, while the collected child pointers are still valid. Enabling and disabling the group
 * registers and unregisters it with LayoutRebuilder.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

float& At(Vector2& v, RectAxis a) {
    return a == RectAxis::Horizontal ? v.x : v.y;
}

// Places a child at `pos` (from the group's left or top edge) with `size` along the axis,
// anchored at the group's top left.
void SetChildAlongAxis(RectTransform& child, RectAxis axis, float pos, float size) {
    bool across = axis == RectAxis::Horizontal;
    // Both anchors sit on the same edge, so sizeDelta is the child's size itself.
    At(child.anchorMin, axis) = across ? 0.0f : 1.0f;
    At(child.anchorMax, axis) = across ? 0.0f : 1.0f;
    At(child.sizeDelta, axis) = size;
    // The position is that of the pivot, and y grows upwards. With pos 10, size 100 and a centred
    // pivot, x becomes 60 and y becomes -60.
    At(child.anchoredPosition, axis) =
        across ? pos + size * child.pivot.x : -pos - size * (1 - child.pivot.y);
}

}  // namespace

HorizontalOrVerticalLayoutGroup::~HorizontalOrVerticalLayoutGroup() {
    LayoutRebuilder::Unregister(*this);
}

void HorizontalOrVerticalLayoutGroup::OnEnable() {
    LayoutRebuilder::Register(*this);
}

void HorizontalOrVerticalLayoutGroup::OnDisable() {
    LayoutRebuilder::Unregister(*this);
}

void HorizontalOrVerticalLayoutGroup::CollectChildren() {
    children_.clear();
    for (Transform* t : transform().Children()) {
        GameObject& o = t->gameObject();
        // Inactive or dying children take no space, so the others close up.
        if (!o.activeInHierarchy() || o.IsDestroying()) continue;
        // One look at the components: the rectangle, and whether it opts out.
        RectTransform* rt = nullptr;
        bool ignored = false;
        for (const auto& c : o.Components()) {
            if (c->IsDestroying()) continue;
            if (!rt) rt = dynamic_cast<RectTransform*>(c.get());
            if (auto* e = dynamic_cast<const LayoutElement*>(c.get()); e && e->enabled()) {
                ignored = ignored || e->ignoreLayout;
            }
        }
        if (rt && !ignored) children_.push_back(rt);
    }
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, RectAxis axis, float& min,
                                                 float& preferred, float& flexible) const {
    bool across = axis == RectAxis::Horizontal;
    bool control = across ? childControlWidth : childControlHeight;
    bool expand = across ? childForceExpandWidth : childForceExpandHeight;
    // An uncontrolled child's current size is both its minimum and its preferred size. Forced
    // expansion can still widen its slot, but SetLayout leaves the child's own size alone.
    if (!control) {
        Vector2 size = child.Size();
        min = At(size, axis);
        preferred = min;
        flexible = 0;
    } else {
        LayoutUtility::GetSizes(child.gameObject(), axis, min, preferred, flexible);
    }
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(RectAxis axis) {
    CollectChildren();
    bool across = axis == RectAxis::Horizontal;
    float pad = across ? padding.left + padding.right : padding.top + padding.bottom;
    bool alongOther = vertical_ == across;  // the axis the children are not lined up along
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    for (RectTransform* child : children_) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        // Across the line the largest child decides the total; along it the children add up.
        if (alongOther) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added spacing once per child, one too many: three children with spacing 10 added
    // 30, and 20 must remain. An empty group has none to take back.
    if (!alongOther && !children_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    int i = Index(axis);
    totalMin_[i] = totalMin;
    // Keeps preferred from falling below minimum, which the interpolation in SetLayout relies on.
    totalPreferred_[i] = std::max(totalMin, totalPreferred);
    totalFlexible_[i] = totalFlexible;
}

float HorizontalOrVerticalLayoutGroup::StartOffset(RectAxis axis, Vector2 size,
                                                   float required) const {
    bool across = axis == RectAxis::Horizontal;
    float pad = across ? padding.left + padding.right : padding.top + padding.bottom;
    // The room left after content and padding is split by the alignment. With size 300, padding 10
    // on both sides and 100 required, the surplus is 180; an alignment of 0.5 starts the content
    // at 100.
    float surplus = At(size, axis) - (required + pad);
    float alignment =
        across ? HorizontalAlignment(childAlignment) : VerticalAlignment(childAlignment);
    return (across ? padding.left : padding.top) + surplus * alignment;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(RectAxis axis) {
    // The children are the ones the inputs were calculated for, just before.
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    bool across = axis == RectAxis::Horizontal;
    bool control = across ? childControlWidth : childControlHeight;
    bool alongOther = vertical_ == across;
    Vector2 ownSize = rt->Size();
    float size = At(ownSize, axis);
    float alignment =
        across ? HorizontalAlignment(childAlignment) : VerticalAlignment(childAlignment);
    float pad = across ? padding.left + padding.right : padding.top + padding.bottom;
    int i = Index(axis);

    if (alongOther) {
        float inner = size - pad;
        for (RectTransform* child : children_) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, min, preferred, flexible);
            // A flexible child takes the inner space; any other stops at its preferred size. With
            // inner 200, minimum 50 and preferred 80, the results are 200 and 80.
            float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            float start = StartOffset(axis, ownSize, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                Vector2 cs = child->Size();
                float own = At(cs, axis);
                // The child keeps its own size and is aligned within the slot it was given.
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment, own);
            }
        }
        return;
    }

    float pos = across ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    float surplus = size - totalPreferred_[i];
    // Spare room either shifts the whole line by the alignment, when nothing is flexible, or is
    // shared out per unit of flexibility. StartOffset adds the padding itself, so it is taken off
    // the total first.
    if (surplus > 0) {
        if (totalFlexible_[i] == 0) {
            pos = StartOffset(axis, ownSize, totalPreferred_[i] - pad);
        } else {
            flexibleMultiplier = surplus / totalFlexible_[i];
        }
    }
    float minMaxLerp = 0;
    // How far the children grow from minimum towards preferred: totals of 100 and 300 in a size of
    // 200 give 0.5, so a child with 20 and 60 gets 40. Equal totals would divide by zero.
    if (totalMin_[i] != totalPreferred_[i]) {
        minMaxLerp =
            std::clamp((size - totalMin_[i]) / (totalPreferred_[i] - totalMin_[i]), 0.0f, 1.0f);
    }
    for (RectTransform* child : children_) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            Vector2 cs = child->Size();
            float own = At(cs, axis);
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment, own);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children still follow
        // the calculated slots.
        pos += childSize + spacing;
    }
}

}  // namespace engine
