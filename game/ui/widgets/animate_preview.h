#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"

namespace engine {
class GameObject;
class Graphic;
class ParticleSystem;
}  // namespace engine

namespace game {

/// The reveal of a new item: the preview swells with a burst of particles, settles back while
/// its glow comes up, then the claim button starts to pulse. On real time.
class AnimatePreview : public engine::Component {
public:
    engine::WeakRef<engine::Graphic> previewGlow;
    engine::WeakRef<engine::GameObject> previewTransform;
    engine::WeakRef<engine::ParticleSystem> particle;
    engine::WeakRef<engine::GameObject> buttonMain;
    float scaleTarget = 1.2f;
    float scaleTime = 0.3f;
    engine::SceneEvent<> onAnimationFinish;

    /// The resting look before a reveal: no glow, preview at size 1.
    void Prepare();
    /// Plays the reveal; raises onAnimationFinish when the button starts to pulse.
    void Launch();
};

}  // namespace game
