#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/physics/layers.h"

namespace engine {

/// A set of collision layers, one bit per layer index; queries hit only colliders whose
/// object's layer is in the mask.
struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}

    /// The mask of one layer; empty for an index outside [0, 32).
    static constexpr LayerMask FromLayer(int layer) {
        return layer >= 0 && layer < Layers::kCount ? LayerMask(1u << layer) : LayerMask();
    }
    static constexpr LayerMask Everything() { return LayerMask(0xffffffffu); }
    static constexpr LayerMask Nothing() { return LayerMask(); }
    /// Every layer except "Ignore Raycast": what queries use when given no mask.
    static constexpr LayerMask DefaultRaycastLayers() {
        return LayerMask(~(1u << Layers::IgnoreRaycast));
    }
    /// The mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    /// Same as Layers::NameToLayer and Layers::LayerToName.
    static int NameToLayer(std::string_view name) { return Layers::NameToLayer(name); }
    static std::string LayerToName(int layer) { return Layers::LayerToName(layer); }

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < Layers::kCount && (value & (1u << layer)) != 0;
    }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
    constexpr LayerMask operator~() const { return LayerMask(~value); }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
