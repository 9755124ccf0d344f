#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"

namespace engine {
class World;
}

namespace game {

class PlayerControlAndShooting;

/// The input surface of the shooter: each frame it reads the world's pointer and calls
/// OnPress on a press, HoldAndMove on every move while held and Pull on the release. A
/// gesture whose press the UI takes is left to the UI from press to release.
///
/// It reads in LateUpdate, after every Update, so input written during the frame's updates
/// (the autoplay bot's) is seen in the same frame as input fed before it.
class ShooterInput : public engine::Component {
public:
    engine::WeakRef<PlayerControlAndShooting> shooter;

    /// Does the UI take this frame's pointer? The one place that asks the UI.
    static bool UiTakesPointer(engine::World& world);

    void LateUpdate() override;
    void OnDisable() override;

private:
    bool gesture_ = false;  // a press on the field is being held
    engine::Vector2 last_;  // the pointer when last seen in the gesture
};

}  // namespace game
