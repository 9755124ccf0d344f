#pragma once

#include "engine/core/component.h"
#include "engine/render/bounds.h"

namespace engine {

/// Base of everything drawn in the world. Lower sortingOrder draws first (further back).
class Renderer : public Component {
public:
    int sortingOrder = 0;
    /// World-space box of what is drawn (the view test and off-screen checks use it).
    virtual Bounds2D GetBounds() const = 0;
};

}  // namespace engine
