#pragma once

namespace engine {

class GameObject;

/// Runs the layout of a tree: for each axis (horizontal first, so text can wrap before its
/// height is asked), the layout inputs children first, then the controllers parents first
/// (fitters before groups on the same object). Inactive objects are skipped.
class LayoutRebuilder {
public:
    static void Rebuild(GameObject& root);
};

}  // namespace engine
