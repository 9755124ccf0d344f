#pragma once

#include "engine/core/component.h"
#include "engine/core/notification.h"

namespace game {

/// The launcher: press, aim, pull and shoot. Its control arrives with the shooting work;
/// the class-wide miss notification is here already because balls raise it.
class PlayerControlAndShooting : public engine::Component {
public:
    /// A loaded or flying ball was destroyed without joining the chain.
    static engine::Notification<> OnBallMissed;
};

}  // namespace game
