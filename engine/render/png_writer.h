#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// Writes 8-bit RGBA pixels (top row first) as a PNG; false on any failure.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba);

}  // namespace engine
