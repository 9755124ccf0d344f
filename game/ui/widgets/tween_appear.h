#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
}

namespace game {

/// Brings a group in from invisible, or takes it out, over `duration` of real time.
class TweenAppear : public engine::Component {
public:
    float duration = 0.2f;
    engine::WeakRef<engine::CanvasGroup> group;

    void Appear();
    void Disappear();
};

}  // namespace game
