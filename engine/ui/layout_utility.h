#pragma once

#include "engine/ui/rect_transform.h"

namespace engine {

class GameObject;

/// Reads the layout sizes of an object from its ILayoutElement components.
class LayoutUtility {
public:
    static float GetMinSize(const GameObject& object, RectAxis axis);
    /// Never below the min size.
    static float GetPreferredSize(const GameObject& object, RectAxis axis);
    static float GetFlexibleSize(const GameObject& object, RectAxis axis);
    /// All three in one look at the components (what layout groups ask per child).
    static void GetSizes(const GameObject& object, RectAxis axis, float& min, float& preferred,
                         float& flexible);
    /// A LayoutElement with ignoreLayout keeps the object out of its parent's group.
    static bool IgnoresLayout(const GameObject& object);
};

}  // namespace engine
