#pragma once

#include "engine/core/component.h"

namespace engine {

/// Clips everything below to this object's rectangle, for drawing and for the pointer (a
/// scroll view's viewport). Pictures and shapes are cut exactly while the rectangle is not
/// rotated; a text line shows while its middle is inside.
class RectMask2D : public Component {
public:
    static constexpr std::uint32_t kKind = kind::kRectMask2D;
    using KindClass = RectMask2D;
    RectMask2D() { MarkKind(kKind); }
};

}  // namespace engine
