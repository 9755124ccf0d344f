#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

/// Makes the listed components (ICheckOnStart) re-apply their stored state when the screen
/// starts; a slot without the interface is skipped.
class UIChecker : public engine::Component {
public:
    std::vector<engine::WeakRef<engine::Component>> needValidate;

    void Start() override;
};

}  // namespace game
