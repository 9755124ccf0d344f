#pragma once

#include "engine/core/component.h"
#include "engine/core/scene_event.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

/// Pointer events as scene events, for wiring without a component of one's own. It handles no
/// drag events, so a trigger on a button inside a scroll area leaves dragging to the area.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
public:
    SceneEvent<const PointerEventData&> onPointerDown;
    SceneEvent<const PointerEventData&> onPointerUp;
    SceneEvent<const PointerEventData&> onPointerClick;
    SceneEvent<const PointerEventData&> onPointerEnter;
    SceneEvent<const PointerEventData&> onPointerExit;

    void OnPointerDown(PointerEventData& d) override { onPointerDown.Invoke(d); }
    void OnPointerUp(PointerEventData& d) override { onPointerUp.Invoke(d); }
    void OnPointerClick(PointerEventData& d) override { onPointerClick.Invoke(d); }
    void OnPointerEnter(PointerEventData& d) override { onPointerEnter.Invoke(d); }
    void OnPointerExit(PointerEventData& d) override { onPointerExit.Invoke(d); }
};

}  // namespace engine
