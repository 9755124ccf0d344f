#pragma once

#include "engine/core/component.h"
#include "engine/core/notification.h"

namespace game {

/// Reveals the objects waiting for the game to start: enabling any activator raises onEnable
/// once and then forgets every callback, so each reveal happens only once.
class ObjectActivator : public engine::Component {
public:
    /// The waiting reveals (ActivateOnGameStart adds its own).
    static engine::Notification<> onEnable;

    void OnEnable() override;
};

}  // namespace game
