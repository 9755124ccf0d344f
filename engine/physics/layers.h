#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The named collision layers of the game. An object's layer is `GameObject::layer`, an
/// index in [0, kCount). The table is fixed: the game needs "Default" and "Target".
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;  // left out of the default query mask
    static constexpr int UI = 5;
    static constexpr int Target = 8;  // shot balls, chain balls, walls, underground zones

    /// The index of a named layer, or -1 for a name that is not in the table.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, or "" for an unnamed or out-of-range index.
    static std::string LayerToName(int layer);
};

}  // namespace engine
