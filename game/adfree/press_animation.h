#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handlers.h"

namespace game {

class TweenBase;

/// Squeezes its button while the finger is down and lets it go on release, with the press
/// animation of the scene's TweenBase.
class PressAnimation : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
public:
    engine::WeakRef<TweenBase> tweenBase;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
};

}  // namespace game
