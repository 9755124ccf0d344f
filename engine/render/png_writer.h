#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// Writes 8-bit RGBA pixels (top row first) as a PNG, checking every write up to the close;
/// false on any failure, with the reason ("No space left on device", ...) in `why` if given.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba,
              std::string* why = nullptr);

}  // namespace engine
