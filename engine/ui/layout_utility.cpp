#include "engine/ui/layout_utility.h"

#include <algorithm>
#include <climits>

#include "engine/core/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_interfaces.h"

namespace engine {

namespace {

enum class Property { Min, Preferred, Flexible };

// The answer of the highest-priority element that has one; the largest among equals.
float Get(const GameObject& o, RectAxis axis, Property which) {
    float best = 0;
    int bestPriority = INT_MIN;
    for (const auto& c : o.Components()) {
        if (!c->isActiveAndEnabled()) continue;
        const auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e) continue;
        float v = which == Property::Min         ? e->MinSize(axis)
                  : which == Property::Preferred ? e->PreferredSize(axis)
                                                 : e->FlexibleSize(axis);
        if (v < 0) continue;
        int priority = e->LayoutPriority();
        if (priority > bestPriority) {
            best = v;
            bestPriority = priority;
        } else if (priority == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const GameObject& o, RectAxis axis) {
    return Get(o, axis, Property::Min);
}

float LayoutUtility::GetPreferredSize(const GameObject& o, RectAxis axis) {
    return std::max(Get(o, axis, Property::Min), Get(o, axis, Property::Preferred));
}

float LayoutUtility::GetFlexibleSize(const GameObject& o, RectAxis axis) {
    return Get(o, axis, Property::Flexible);
}

bool LayoutUtility::IgnoresLayout(const GameObject& o) {
    for (LayoutElement* e : o.GetComponents<LayoutElement>()) {
        if (e->enabled() && e->ignoreLayout) return true;
    }
    return false;
}

}  // namespace engine
