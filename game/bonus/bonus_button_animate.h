#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

/// Makes a button pulse for as long as it lives: scale 1.1 over 0.6 s and back, forever. It
/// runs on real time, since it sits in a window that has stopped game time.
class BonusButtonAnimate : public engine::Component {
public:
    /// The object that pulses; this one when empty.
    engine::WeakRef<engine::GameObject> buttonMain;

    void Start() override;
};

}  // namespace game
