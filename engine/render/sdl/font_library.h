#pragma once
// Private to engine/render: includes SDL_ttf.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include <SDL2/SDL_ttf.h>

namespace engine {

/// The game font (DejaVu Sans Bold) at the sizes asked for, opened on first use and kept in a
/// bounded cache. Works without a video device, so text can be measured headless too.
class FontLibrary {
public:
    struct Metrics {
        int ascent = 0;     // pixels from the top of a rendered line to its baseline
        int lineSkip = 0;   // pixels from one baseline to the next
        int capHeight = 0;  // height of the digits above the baseline
    };

    static FontLibrary& Instance();
    ~FontLibrary();

    /// False when the font file cannot be opened (text is then only estimated).
    bool Available();
    /// Line pitch per point of font size (about 1.16 for this font).
    float LineSkipPerPoint();
    /// Width of one line of UTF-8 text, per point of font size.
    float LineWidthPerPoint(std::string_view line);
    /// The font at `points` (pixels per em), drawn `outline` pixels thicker; nullptr on failure.
    TTF_Font* Get(int points, int outline = 0);
    Metrics MetricsOf(int points);

private:
    FontLibrary() = default;
    bool Init();

    struct Slot {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };
    bool tried_ = false;
    bool ok_ = false;
    bool ownsTtf_ = false;
    TTF_Font* reference_ = nullptr;  // for measuring
    float lineSkipPerPoint_ = 1.164f;
    std::map<std::pair<int, int>, Slot> fonts_;
    std::map<int, Metrics> metrics_;
    std::uint64_t clock_ = 0;
    std::string scratch_;  // null-terminated copy for the C API
};

}  // namespace engine
