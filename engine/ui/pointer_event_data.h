#pragma once

#include "engine/math/vector2.h"

namespace engine {

class GameObject;
class Graphic;

/// The top-most raycast target under a point.
struct RaycastResult {
    GameObject* gameObject = nullptr;  // the hit graphic's object
    Graphic* graphic = nullptr;
    explicit operator bool() const { return gameObject != nullptr; }
};

/// The pointer as the UI handlers see it. Positions are logical screen pixels (origin top
/// left). Object pointers are valid for the duration of the call.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;                  // where the current press began
    Vector2 delta;                          // movement since the previous frame
    RaycastResult pointerCurrentRaycast;    // what is under the pointer now
    GameObject* rawPointerPress = nullptr;  // the raycast target the press went down on
    GameObject* pointerPress = nullptr;  // the object that took the press (down or click handler)
    GameObject* pointerDrag = nullptr;   // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
};

}  // namespace engine
