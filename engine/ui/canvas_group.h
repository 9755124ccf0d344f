#pragma once

#include "engine/core/component.h"

namespace engine {

/// Opacity and input settings for a whole subtree. Nested groups multiply their alphas and
/// combine their flags (a false below a true stays false), unless a group ignores its parents.
class CanvasGroup : public Component {
public:
    static constexpr std::uint32_t kKind = kind::kCanvasGroup;
    using KindClass = CanvasGroup;
    CanvasGroup() { MarkKind(kKind); }

    float alpha = 1;             // multiplies every graphic below (0..1)
    bool interactable = true;    // buttons below react (they show their disabled look if not)
    bool blocksRaycasts = true;  // false: the pointer passes through everything below
    bool ignoreParentGroups = false;
};

}  // namespace engine
