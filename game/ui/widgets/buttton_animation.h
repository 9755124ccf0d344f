#pragma once

#include "engine/core/component.h"
#include "engine/core/scene_event.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_handlers.h"

namespace game {

/// A button that shrinks while pressed: its target graphic scales to 0.85 on press and back
/// to 1 on release, over 0.1 s of real time, only while the button can be pressed.
class ButttonAnimation : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
public:
    /// The transition the button uses instead of its own.
    engine::Button::Transition transitionTypeOverride = engine::Button::Transition::None;
    engine::SceneEvent<> onDown;
    engine::SceneEvent<> onUp;

    void Start() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

private:
    void ScaleTo(float scale);
};

}  // namespace game
