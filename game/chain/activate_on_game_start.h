#pragma once

#include "engine/core/component.h"
#include "engine/core/notification.h"

namespace game {

/// Hides its object when it starts and shows it again when an ObjectActivator is enabled.
class ActivateOnGameStart : public engine::Component {
public:
    void Start() override;

private:
    engine::Connection reveal_;  // ends with the component, or once the reveal came
};

}  // namespace game
