#pragma once

namespace engine {

class Component;
class GameObject;

/// Runs the layout of a tree: for each axis (horizontal first, so text can wrap before its
/// height is asked), the layout inputs children first, then the controllers parents first
/// (fitters before groups on the same object). Inactive objects are skipped.
class LayoutRebuilder {
public:
    static void Rebuild(GameObject& root);
    /// Rebuilds below `root` only where layout happens: the subtree of every enabled layout
    /// controller (group or fitter) that has no such controller above it. A UI without layout
    /// components costs nothing.
    static void RebuildControllersUnder(GameObject& root);

    /// Layout groups and fitters list themselves while enabled.
    static void Register(Component& controller);
    static void Unregister(Component& controller);
};

}  // namespace engine
