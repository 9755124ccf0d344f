#include "engine/render/screen.h"

#include <algorithm>

namespace engine {

namespace {
int screenWidth = 540;
int screenHeight = 960;
}  // namespace

int Screen::width() {
    return screenWidth;
}
int Screen::height() {
    return screenHeight;
}

void Screen::SetSize(int w, int h) {
    // A zero size would turn every screen-to-world conversion into a division by zero.
    screenWidth = std::max(1, w);
    screenHeight = std::max(1, h);
}

}  // namespace engine
