#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"

namespace game {

class Tutorial;

/// Passes an action on only while a tutorial still has frames to show.
class ActionIfInTutorial : public engine::Component {
public:
    engine::WeakRef<Tutorial> tutorial;
    engine::SceneEvent<> onAction;

    /// Raises onAction unless the tutorial is finished (or gone).
    void Action();
};

}  // namespace game
