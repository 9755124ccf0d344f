/*
 * Sets the width or height of its object's rectangle to the min or preferred size reported for
 * that object, one axis per SetLayout call. It is registered with LayoutRebuilder while enabled.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"

namespace engine {

ContentSizeFitter::~ContentSizeFitter() {
    // This can follow an OnDisable, so Unregister must accept a fitter that has already left.
    LayoutRebuilder::Unregister(*this);
}

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::Register(*this);
}

void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::Unregister(*this);
}

void ContentSizeFitter::SetLayout(RectAxis axis) {
    FitMode mode = axis == RectAxis::Horizontal ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(gameObject(), axis)
                                          : LayoutUtility::GetPreferredSize(gameObject(), axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine
