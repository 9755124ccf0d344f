#pragma once

#include "engine/core/component.h"
#include "engine/ui/layout_interfaces.h"

namespace engine {

/// Sizes its own rectangle to its content: the min or preferred size that its object's layout
/// elements report (a layout group's children, a text). A scroll area's content uses it.
class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(RectAxis axis) override;

    ~ContentSizeFitter() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
