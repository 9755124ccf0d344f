#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

/// Components reach each other through plain component slots set in the scene; these helpers
/// turn a slot into the interface the holder needs.
class InterfaceTools {
public:
    InterfaceTools() = delete;

    /// The slot's component seen as `I`: nothing for an empty slot, a destroyed component or
    /// one that lacks the interface.
    template <class I>
    static I* GetInteface(const engine::WeakRef<engine::Component>& slot) {
        return dynamic_cast<I*>(slot.Get());
    }

    /// Clears a slot whose component lacks `I` (what editing the scene data does); true when
    /// the slot still holds a component afterwards.
    template <class I>
    static bool KeepIfInteface(engine::WeakRef<engine::Component>& slot) {
        if (slot.Get() && !GetInteface<I>(slot)) slot.Reset();
        return slot.Get() != nullptr;
    }

    /// A slot holding `component`, for wiring in code.
    template <class I>
    static engine::WeakRef<engine::Component> Slot(I* component) {
        return engine::WeakRef<engine::Component>(dynamic_cast<engine::Component*>(component));
    }
};

}  // namespace game
