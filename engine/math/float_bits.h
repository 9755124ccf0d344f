#pragma once

#include <cstdint>
#include <cstring>

namespace engine {

/// The float's bit pattern (std::bit_cast, which the browser toolchain's library lacks).
inline std::uint32_t FloatBits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

}  // namespace engine
