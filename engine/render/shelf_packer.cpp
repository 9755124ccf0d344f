#include "engine/render/shelf_packer.h"

namespace engine {

std::optional<PixelRect> ShelfPacker::Allocate(int w, int h) {
    if (w <= 0 || h <= 0 || w > area_.w || h > area_.h) return std::nullopt;
    // Best fitting shelf that is not much taller than the item, to keep rows dense.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_) {
        if (s.height >= h && s.height <= h + h / 3 + 2 && area_.w - s.used >= w) {
            if (!best || s.height < best->height) best = &s;
        }
    }
    if (!best) {
        int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
        if (area_.h - top < h) return std::nullopt;
        shelves_.push_back({top, h, 0});
        best = &shelves_.back();
    }
    PixelRect r{area_.x + best->used, area_.y + best->y, w, h};
    best->used += w;
    return r;
}

}  // namespace engine
