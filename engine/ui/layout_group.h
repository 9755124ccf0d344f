#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/text_anchor.h"

namespace engine {

/// Space kept free inside a layout group's rectangle, canvas units.
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

/// Lines its active children up along one axis (left to right, or top to bottom) inside its
/// rectangle, in hierarchy order. With childControl the group sets the children's sizes from
/// their min/preferred/flexible sizes (LayoutElement, text); without it children keep their
/// own. childForceExpand makes every child flexible, sharing out the spare room. The group's
/// own min/preferred sizes (padding + children + spacing) feed a ContentSizeFitter or the
/// group above. Children are anchored at the group's top left.
class HorizontalOrVerticalLayoutGroup : public Component,
                                        public ILayoutElement,
                                        public ILayoutController {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void CalculateLayoutInput(RectAxis axis) override;
    float MinSize(RectAxis a) const override { return totalMin_[Index(a)]; }
    float PreferredSize(RectAxis a) const override { return totalPreferred_[Index(a)]; }
    float FlexibleSize(RectAxis a) const override { return totalFlexible_[Index(a)]; }
    void SetLayout(RectAxis axis) override;

    ~HorizontalOrVerticalLayoutGroup() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    static int Index(RectAxis a) { return a == RectAxis::Horizontal ? 0 : 1; }
    void CollectChildren();
    void ChildSizes(RectTransform& child, RectAxis axis, float& min, float& preferred,
                    float& flexible) const;
    float StartOffset(RectAxis axis, Vector2 ownSize, float requiredWithoutPadding) const;

    bool vertical_;
    std::vector<RectTransform*> children_;  // valid during one layout pass
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
