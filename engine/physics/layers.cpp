/*
 * Translates between layer names and indices by scanning one fixed table in both directions.
 */
#include "engine/physics/layers.h"

#include <array>

namespace engine {

namespace {
struct NamedLayer {
    int index;
    std::string_view name;
};
// Indices without an entry, such as 3, have no name. The size is explicit, so a seventh entry
// needs it raised to 7.
constexpr std::array<NamedLayer, 6> kNamed{{
    {Layers::Default, "Default"},
    {1, "TransparentFX"},
    {Layers::IgnoreRaycast, "Ignore Raycast"},
    {4, "Water"},
    {Layers::UI, "UI"},
    {Layers::Target, "Target"},
}};
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    for (const auto& l : kNamed) {
        if (l.name == name) return l.index;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    for (const auto& l : kNamed) {
        if (l.index == layer) return std::string(l.name);
    }
    return {};
}

}  // namespace engine
