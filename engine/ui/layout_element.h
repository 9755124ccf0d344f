/*
 * Holds per-object layout sizes as plain fields and answers the layout interface's queries by
 * picking the field for the requested axis, unchanged, so a new value counts from the next query.
 */
#pragma once

#include "engine/core/component.h"
#include "engine/ui/layout_interfaces.h"

namespace engine {

/// Overrides the sizes a layout group gives its object; -1 leaves a value to the others.
class LayoutElement : public Component, public ILayoutElement {
public:
    // HorizontalOrVerticalLayoutGroup leaves the object out of its line if any enabled
    // LayoutElement on it sets this.
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    int layoutPriority = 1;

    float MinSize(RectAxis a) const override {
        return a == RectAxis::Horizontal ? minWidth : minHeight;
    }
    float PreferredSize(RectAxis a) const override {
        return a == RectAxis::Horizontal ? preferredWidth : preferredHeight;
    }
    float FlexibleSize(RectAxis a) const override {
        return a == RectAxis::Horizontal ? flexibleWidth : flexibleHeight;
    }
    int LayoutPriority() const override { return layoutPriority; }
};

}  // namespace engine
