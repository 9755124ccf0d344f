#include "engine/render/png_writer.h"

#include <stb_image_write.h>  // stb, compiled into libstb

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba) {
    if (path.empty() || width <= 0 || height <= 0 || !rgba) return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

}  // namespace engine
