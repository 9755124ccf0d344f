#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class UIText;
}

namespace game {

/// The price label of the random purchase.
class SetCost : public engine::Component {
public:
    engine::WeakRef<engine::UIText> cost;

    /// Shows the price as a plain decimal number.
    void SetCostValue(std::int32_t value);
};

}  // namespace game
