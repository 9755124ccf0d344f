#pragma once
// Private to engine/render: includes SDL_ttf.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL2/SDL_ttf.h>

#include "engine/render/bidi_layout.h"

namespace engine {

/// The fonts text can be drawn with. One face draws a whole line, so a line measures and
/// draws the same.
enum class FontFace : std::uint8_t {
    Main,      // the game font (DejaVu Sans Bold): Latin, Cyrillic, digits
    Fallback,  // for what the game font lacks, such as Chinese and Japanese
};

/// The game fonts at the sizes asked for, opened on first use and kept in a bounded cache.
/// Each font file is read once; every size opens from that copy in memory. Lines are shaped
/// (HarfBuzz through SDL_ttf, when it was built with it) and ordered for display run by run
/// (BidiLayout), so Arabic reads joined and right to left with its numbers in place. Works
/// without a video device, so text can be measured headless too.
class FontLibrary {
public:
    struct Metrics {
        int ascent = 0;     // pixels from the top of a rendered line to its baseline
        int lineSkip = 0;   // pixels from one baseline to the next
        int capHeight = 0;  // height of the digits above the baseline
    };

    static FontLibrary& Instance();
    ~FontLibrary();

    /// False when the main font file cannot be opened (text is then only estimated).
    bool Available();
    /// Line pitch per point of font size of the main font (about 1.16); lines are laid out
    /// with it whichever face draws them.
    float LineSkipPerPoint();
    /// The face that draws `line`: the main font unless it lacks a glyph of the line that the
    /// fallback font has. Main when the fallback file cannot be opened.
    FontFace FaceFor(std::string_view line);
    /// Width of one line of UTF-8 text (logical order), per point of font size, in the face
    /// FaceFor picks, as RenderLine draws it.
    float LineWidthPerPoint(std::string_view line);
    /// One line (logical order) in white on transparent, ARGB8888, shaped and ordered for
    /// display; nullptr on failure. The caller frees it.
    SDL_Surface* RenderLine(FontFace face, int points, int outline, std::string_view line);
    /// True when SDL_ttf shapes through HarfBuzz (joined Arabic, marks in place); without it
    /// right-to-left lines are drawn from FriBidi's presentation forms.
    bool Shapes();
    /// Times a font was opened at a size (the file itself is read once per face).
    int FontOpens() const { return opens_; }
    /// Seconds spent so far opening fonts and rendering lines, for frame-time measurements.
    double WorkSeconds() const { return workSeconds_; }
    /// The face at `points` (pixels per em), drawn `outline` pixels thicker; nullptr on
    /// failure. Asking for the fallback when it cannot be opened gives the main font.
    TTF_Font* Get(FontFace face, int points, int outline = 0);
    Metrics MetricsOf(FontFace face, int points);

    /// Where the fallback font is read from. Closes the fallback fonts opened so far: the next
    /// line that needs the fallback opens the new file (or warns once that it cannot).
    void SetFallbackPath(std::string path);
    const std::string& FallbackPath() const { return fallbackPath_; }

private:
    FontLibrary();
    bool Init();
    bool OpenFallback();
    // Opens the face's file at `points` from the copy in memory, reading the file on first use.
    TTF_Font* Open(FontFace face, int points);
    // Sets the run's direction and script on `font` for the shaper.
    void Prepare(TTF_Font* font, const BidiRun& run) const;
    const std::vector<BidiRun>& Runs(std::string_view line);

    struct Slot {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };
    bool tried_ = false;
    bool ok_ = false;
    bool ownsTtf_ = false;
    TTF_Font* reference_ = nullptr;  // main font, for measuring and coverage
    float lineSkipPerPoint_ = 1.164f;
    std::string fallbackPath_;
    bool fallbackTried_ = false;
    TTF_Font* fallbackReference_ = nullptr;
    std::map<std::tuple<FontFace, int, int>, Slot> fonts_;
    std::map<std::pair<FontFace, int>, Metrics> metrics_;
    std::uint64_t clock_ = 0;
    std::string scratch_;  // null-terminated copy for the C API
    bool shapes_ = false;
    std::vector<unsigned char> mainFile_, fallbackFile_;  // read once, shared by every size
    std::unordered_map<std::string, float> widths_;       // per line, bounded
    std::vector<BidiRun> runs_;
    int opens_ = 0;
    double workSeconds_ = 0;
};

}  // namespace engine
