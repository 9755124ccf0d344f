#pragma once

namespace engine {

/// Size of the logical screen in pixels (the letterboxed 9:16 play field), origin top left.
/// The app sets it from its backend; headless it stays at the default.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int w, int h);
};

}  // namespace engine
