#pragma once

#include "engine/ui/rect_transform.h"

namespace engine {

/// A component with an opinion about its object's size, asked by layout groups and size
/// fitters. A negative answer means "no opinion"; of several answers on one object the highest
/// priority wins, the largest among equals.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Called children first before the sizes along `axis` are read (groups sum them here).
    virtual void CalculateLayoutInput(RectAxis) {}
    virtual float MinSize(RectAxis) const { return -1; }
    virtual float PreferredSize(RectAxis) const { return -1; }
    virtual float FlexibleSize(RectAxis) const { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

/// Sets sizes and positions along an axis; called parents first, after all the inputs.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout(RectAxis axis) = 0;
};

/// A controller of its own object's size (a fitter): runs before the object's groups.
class ILayoutSelfController : public ILayoutController {};

}  // namespace engine
