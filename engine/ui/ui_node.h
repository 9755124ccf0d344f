#pragma once

#include "engine/ui/ui_matrix.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;
class GameObject;

/// One element as the canvas walk sees it: its rectangle and placement, and what it inherits
/// from the groups and masks above it.
struct UiNode {
    UiRect rect;        // own rectangle, own units, relative to the pivot
    UiMatrix toCanvas;  // own units to canvas units
    float alpha = 1;    // product of the canvas groups' alphas
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    UiRect clip;  // canvas units; only when clipped

    /// The node of a root canvas: the whole canvas, centred pivot.
    static UiNode Root(const Canvas& canvas);
    /// The node of `child` below `parent`: its placement, then its own groups and masks.
    static UiNode Enter(const UiNode& parent, const GameObject& child);
    /// The node of any object inside a canvas, walking up to its root canvas; false outside.
    static bool Of(const GameObject& object, UiNode& out);
    /// Applies the canvas group and mask on `object` to a node already placed.
    static void ApplyModifiers(UiNode& node, const GameObject& object);
};

}  // namespace engine
