/*
 * ORs one bit per known name; duplicates and unknown names leave the mask unchanged.
 */
#include "engine/physics/layer_mask.h"

namespace engine {

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view n : names)
        mask = mask | FromLayer(Layers::NameToLayer(n));
    return mask;
}

}  // namespace engine
