#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/bounds.h"

namespace engine {

class DrawContext;
class World;

/// Base of everything drawn in the world. Lower sortingOrder draws first (further back); equal
/// orders draw in creation order.
class Renderer : public Component {
public:
    ~Renderer() override;

    int sortingOrder = 0;
    /// What it draws is mostly the same from one frame to the next (a UI canvas): a backend
    /// may keep the parts that stay in a picture of their own and copy that in.
    bool keepsPicture = false;
    /// World-space box of what is drawn (the view test and off-screen checks use it).
    virtual Bounds2D GetBounds() const = 0;
    /// Emits this renderer's geometry. Called by the backend for live renderers in view.
    virtual void Draw(DrawContext&) const {}

    /// Renderers join the draw list here; a subclass that overrides these calls the base.
    void OnEnable() override;
    void OnDisable() override;

    /// The live renderers of `world` in drawing order (sortingOrder, then creation order).
    /// Fills `out` (cleared first) so the caller can reuse its storage.
    static void CollectDrawList(const World& world, std::vector<Renderer*>& out);

private:
    bool registered_ = false;
};

}  // namespace engine
