#pragma once

#include "engine/core/component.h"

namespace game {

/// Upper-cases its object's UI text on every enable.
class UpperCase : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace game
