#pragma once
// Private to engine/render: SDL types.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/render/sdl/font_library.h"
#include "engine/render/shelf_packer.h"

namespace engine {

/// Lines of text rendered once in white (vertex colour tints them) and kept in pages of the
/// shared atlas, so text batches with sprites. When every page is full the least recently
/// used page is emptied: memory stays bounded however many different strings are shown.
class TextCache {
public:
    struct Entry {
        PixelRect rect;  // atlas pixels of the rendered line
        int page = 0;
        FontFace face = FontFace::Main;  // the face it was rendered with, for its metrics
    };

    TextCache(SDL_Texture* atlas, std::vector<PixelRect> pages);

    /// The line at `points`, `outline` pixels thicker, rendering it on a miss in the face
    /// FontLibrary::FaceFor picks for it (so a hit costs no look at its characters). `beforeReuse`
    /// runs before a page is overwritten (pending geometry may point into it). Empty when the
    /// line cannot be rendered or does not fit a page.
    std::optional<Entry> Get(std::string_view line, int points, int outline, std::uint64_t frame,
                             const std::function<void()>& beforeReuse);

    std::size_t Size() const { return entries_.size(); }
    int PageReuses() const { return pageReuses_; }

private:
    struct Key {
        std::string text;
        int points;
        int outline;
    };
    struct KeyView {
        std::string_view text;
        int points;
        int outline;
    };
    static KeyView View(const Key& k) { return {k.text, k.points, k.outline}; }
    static KeyView View(const KeyView& k) { return k; }
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const;
        std::size_t operator()(const Key& k) const { return (*this)(View(k)); }
    };
    struct Equal {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            KeyView x = View(a), y = View(b);
            return x.points == y.points && x.outline == y.outline && x.text == y.text;
        }
    };
    struct Page {
        ShelfPacker packer;
        std::uint64_t lastFrame = 0;
    };

    std::optional<PixelRect> Place(int w, int h, int& page,
                                   const std::function<void()>& beforeReuse);

    SDL_Texture* atlas_;
    std::vector<Page> pages_;
    std::unordered_map<Key, Entry, Hash, Equal> entries_;
    std::vector<std::uint32_t> upload_;
    int pageReuses_ = 0;
};

}  // namespace engine
