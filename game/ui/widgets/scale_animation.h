#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
}

namespace game {

/// A pulse started and stopped by its owner: 0.9 over 0.4 s and back, forever, on real time.
class ScaleAnimation : public engine::Component {
public:
    /// The object that pulses; this one when empty.
    engine::WeakRef<engine::GameObject> trans;

    void Play();
    /// Ends the pulse and puts the scale back to 1.
    void Stop();
    bool IsPlaying() const { return tween_.IsActive(); }

private:
    engine::Transform& Target();
    engine::TweenHandle tween_;
};

}  // namespace game
