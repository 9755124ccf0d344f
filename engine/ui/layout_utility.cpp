/*
 * Merges the size answers of an object's active layout elements into one min, one preferred and
 * one flexible value, each picked separately, so the three may come from different components.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>
#include <climits>

#include "engine/core/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_interfaces.h"

namespace engine {

namespace {

// Of several answers the highest priority wins, the largest among equals; none is 0.
struct Pick {
    float value = 0;
    int priority = INT_MIN;
    void Offer(float v, int p) {
        // A negative answer leaves before its priority counts, so a high-priority element without
        // an opinion does not hide a lower one. Offers of 50 and 80 at priority 0 give 80; a later
        // 30 at priority 1 replaces it.
        if (v < 0) return;
        if (p > priority) {
            value = v;
            priority = p;
        } else if (p == priority) {
            value = std::max(value, v);
        }
    }
};

}  // namespace

void LayoutUtility::GetSizes(const GameObject& o, RectAxis axis, float& min, float& preferred,
                             float& flexible) {
    Pick pmin, ppref, pflex;
    for (const auto& c : o.Components()) {
        if (!c->isActiveAndEnabled()) continue;
        const auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e) continue;
        int priority = e->LayoutPriority();
        pmin.Offer(e->MinSize(axis), priority);
        ppref.Offer(e->PreferredSize(axis), priority);
        pflex.Offer(e->FlexibleSize(axis), priority);
    }
    min = pmin.value;
    // A min of 120 with a preferred of 100 gives a preferred of 120.
    preferred = std::max(pmin.value, ppref.value);
    flexible = pflex.value;
}

float LayoutUtility::GetMinSize(const GameObject& o, RectAxis axis) {
    float min, preferred, flexible;
    GetSizes(o, axis, min, preferred, flexible);
    return min;
}

float LayoutUtility::GetPreferredSize(const GameObject& o, RectAxis axis) {
    float min, preferred, flexible;
    GetSizes(o, axis, min, preferred, flexible);
    return preferred;
}

float LayoutUtility::GetFlexibleSize(const GameObject& o, RectAxis axis) {
    float min, preferred, flexible;
    GetSizes(o, axis, min, preferred, flexible);
    return flexible;
}

bool LayoutUtility::IgnoresLayout(const GameObject& o) {
    for (const auto& c : o.Components()) {
        auto* e = dynamic_cast<const LayoutElement*>(c.get());
        // Asks enabled() instead of isActiveAndEnabled(), so this test does not itself require the
        // object to be active.
        if (e && e->enabled() && !e->IsDestroying() && e->ignoreLayout) return true;
    }
    return false;
}

}  // namespace engine
