/*
 * Answers a request for a line of text with a rectangle of the shared atlas. Get looks in entries_
 * first; on a miss it renders the line through FontLibrary, lets Place find room for it, uploads
 * the pixels with a clear border and stores the result. Each page remembers the frame it last
 * served, and Place empties the page with the oldest one when none has room.
 */
#include "engine/render/sdl/text_cache.h"

#include <algorithm>
#include <cstring>

#include "engine/render/sdl/font_library.h"

namespace engine {

namespace {
constexpr int kPad = 1;                            // transparent border against filter bleed
constexpr std::uint32_t kClearWhite = 0x00ffffff;  // transparent, white for filtering
}  // namespace

std::size_t TextCache::Hash::operator()(const KeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    h ^= static_cast<std::size_t>(k.points) * 0x9e3779b97f4a7c15ull;
    // The + 1 lets an outline of 0 change the hash too.
    h ^= static_cast<std::size_t>(k.outline + 1) * 0xc2b2ae3d27d4eb4full;
    return h;
}

TextCache::TextCache(SDL_Texture* atlas, std::vector<PixelRect> pages) : atlas_(atlas) {
    for (const PixelRect& r : pages)
        pages_.push_back(Page{ShelfPacker(r), 0});
}

std::optional<PixelRect> TextCache::Place(int w, int h, int& page,
                                          const std::function<void()>& beforeReuse) {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (auto r = pages_[i].packer.Allocate(w, h)) {
            page = static_cast<int>(i);
            return r;
        }
    }
    if (pages_.empty()) return std::nullopt;
    auto lru = std::min_element(pages_.begin(), pages_.end(), [](const Page& a, const Page& b) {
        return a.lastFrame < b.lastFrame;
    });
    page = static_cast<int>(lru - pages_.begin());
    if (beforeReuse) beforeReuse();
    // Entries leave together with the page's packing; one left behind would be a hit on pixels
    // that now belong to another line.
    std::erase_if(entries_, [&](const auto& kv) { return kv.second.page == page; });
    lru->packer.Reset();
    ++pageReuses_;
    return lru->packer.Allocate(w, h);
}

std::optional<TextCache::Entry> TextCache::Get(std::string_view line, int points, int outline,
                                               std::uint64_t frame,
                                               const std::function<void()>& beforeReuse) {
    if (auto it = entries_.find(KeyView{line, points, outline}); it != entries_.end()) {
        pages_[static_cast<std::size_t>(it->second.page)].lastFrame = frame;
        return it->second;
    }
    if (line.empty()) return std::nullopt;
    FontLibrary& fonts = FontLibrary::Instance();
    FontFace face = fonts.FaceFor(line);
    SDL_Surface* surface = fonts.RenderLine(face, points, outline, line);
    if (!surface) return std::nullopt;
    int w = surface->w, h = surface->h;
    int page = 0;
    // The border is part of the slot: a 100x20 line asks for 102x22, and its entry later covers
    // only the inner 100x20, one pixel in from the slot's corner.
    std::optional<PixelRect> slot = Place(w + 2 * kPad, h + 2 * kPad, page, beforeReuse);
    if (!slot) {
        SDL_FreeSurface(surface);
        return std::nullopt;
    }
    // Upload with the border so a reused slot never shows what was there before.
    int pw = slot->w;
    upload_.assign(static_cast<std::size_t>(pw) * slot->h, kClearWhite);
    SDL_LockSurface(surface);
    for (int y = 0; y < h; ++y) {
        // Surface rows are pitch bytes apart, which may exceed w * 4, so they are copied one by
        // one. With pw = 102, row 0 starts at index 103: one border row plus one pixel.
        const auto* src = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        std::memcpy(&upload_[static_cast<std::size_t>(y + kPad) * pw + kPad], src,
                    static_cast<std::size_t>(w) * 4);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    SDL_Rect dst{slot->x, slot->y, slot->w, slot->h};
    SDL_UpdateTexture(atlas_, &dst, upload_.data(), pw * 4);

    Entry e{PixelRect{slot->x + kPad, slot->y + kPad, w, h}, page, face};
    pages_[static_cast<std::size_t>(page)].lastFrame = frame;
    entries_.emplace(Key{std::string(line), points, outline}, e);
    return e;
}

}  // namespace engine
