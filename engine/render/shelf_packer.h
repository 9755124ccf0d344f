#pragma once

#include <optional>
#include <vector>

namespace engine {

/// A rectangle of atlas pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

/// Packs rectangles into one area, row by row ("shelves"); freed only all at once.
class ShelfPacker {
public:
    ShelfPacker() = default;
    explicit ShelfPacker(PixelRect area) : area_(area) {}

    std::optional<PixelRect> Allocate(int w, int h);
    void Reset() { shelves_.clear(); }
    const PixelRect& Area() const { return area_; }

private:
    struct Shelf {
        int y;
        int height;
        int used;
    };
    PixelRect area_;
    std::vector<Shelf> shelves_;
};

}  // namespace engine
