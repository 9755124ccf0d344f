#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
}

namespace game {

/// Every time its object shows, the group comes in from invisible over 0.3 s of real time.
class OnEnableFaidOut : public engine::Component {
public:
    engine::WeakRef<engine::CanvasGroup> group;

    void OnEnable() override;
};

}  // namespace game
