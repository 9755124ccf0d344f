#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

/// Draws everything under its object above the tutorial's frame: every renderer below it is
/// kept `sortingOrder` higher than its own order while the group lives, whatever order the
/// chain gives it meanwhile. Sorting layers are one order space here, so the "Tutorial"
/// layer is this lift.
class TutorialSortingGroup : public engine::Component {
public:
    std::string sortingLayerName = "Tutorial";
    int sortingOrder = 200;

    /// Lifts the renderers now (the group keeps them lifted every frame).
    void Apply();
    /// Gives every renderer below its own order back.
    void Restore();

    void LateUpdate() override { Apply(); }
    void OnDestroy() override { Restore(); }
};

}  // namespace game
