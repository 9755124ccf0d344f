/*
 * Opens fonts through SDL_ttf, picks a face for each line of text, and measures lines or renders
 * them to surfaces. Init starts the library on first use, and each font file is read once into a
 * buffer that every size of that face opens from, so the buffers must outlive the fonts. To
 * measure or render, Runs splits the line, Prepare sets the font up for each run, and SDL_ttf does
 * the rest. The caches and the work buffers runs_ and scratch_ are shared without a lock, so calls
 * must not overlap between threads.
 */
#include "engine/render/sdl/font_library.h"

#include <algorithm>
#include <chrono>

#include <SDL2/SDL.h>

#include "engine/core/log.h"

#ifndef MERGELINE_DEFAULT_FONT
#define MERGELINE_DEFAULT_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif
#ifndef MERGELINE_FALLBACK_FONT
#define MERGELINE_FALLBACK_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
#endif

namespace engine {

namespace {

// Lines are measured at this size and divided by it: one 320 pixels wide is stored as 5 per point,
// which gives 120 at 24 points.
constexpr int kReferencePoints = 64;
// Each open size keeps its own glyph cache; enough for every size a window animation passes.
constexpr std::size_t kMaxFonts = 128;
constexpr std::size_t kMaxWidths = 4096;  // measured lines kept
constexpr char32_t kReplacement = 0xfffd;

// Adds the time from its making to its end to `total`.
class WorkTimer {
public:
    explicit WorkTimer(double& total) : total_(total) {}
    ~WorkTimer() {
        total_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    WorkTimer(const WorkTimer&) = delete;
    WorkTimer& operator=(const WorkTimer&) = delete;

private:
    double& total_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Next code point of `s` from `i`, advancing `i`; malformed bytes read as U+FFFD, which is
// also what SDL_ttf draws for them.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    // The caller must make sure that i is inside s, since the lead byte is read unchecked.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    // The lead byte gives the number of bytes to follow and the top bits. For e2 82 ac, cp goes
    // from 0x02 to 0x82 to 0x20ac.
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xe0) == 0xc0) {
        extra = 1;
        cp = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        extra = 2;
        cp = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so decoding resumes on it: c3 41 reads as U+FFFD and
        // then 'A'.
        if (i >= s.size() || (byte(i) & 0xc0) != 0x80) return kReplacement;
        cp = (cp << 6) | (byte(i++) & 0x3f);
    }
    return cp;
}

bool Provides(TTF_Font* font, char32_t cp) {
    return TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0;
}

}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : fallbackPath_(MERGELINE_FALLBACK_FONT) {}

FontLibrary::~FontLibrary() {
    // Fonts close before TTF_Quit, and the file buffers they read from are members, freed only
    // after this body.
    for (auto& [key, slot] : fonts_)
        TTF_CloseFont(slot.font);
    if (reference_) TTF_CloseFont(reference_);
    if (fallbackReference_) TTF_CloseFont(fallbackReference_);
    if (ownsTtf_) TTF_Quit();
}

bool FontLibrary::Init() {
    if (tried_) return ok_;
    // Set before the work, so a failed start is neither retried nor logged again on later calls.
    tried_ = true;
    // SDL_ttf counts its users: holding our own reference keeps FreeType alive for our fonts
    // whatever other code does with its reference.
    if (TTF_Init() != 0) {
        Log::Warning(Format("Font: cannot start SDL_ttf: {0}", TTF_GetError()));
        return false;
    }
    ownsTtf_ = true;
    int major = 0, minor = 0, patch = 0;
    TTF_GetHarfBuzzVersion(&major, &minor, &patch);
    shapes_ = major > 0;
    if (!shapes_) {
        Log::Warning("Font: SDL_ttf has no HarfBuzz; Arabic is drawn from presentation forms");
    }
    // Calls Open, not Get: Get asks Init first and would be refused, as ok_ is not set yet. It
    // also keeps this font out of fonts_, where it could be evicted.
    reference_ = Open(FontFace::Main, kReferencePoints);
    if (!reference_) {
        Log::Warning(Format("Font: cannot open {0}: {1}", MERGELINE_DEFAULT_FONT, TTF_GetError()));
        return false;
    }
    lineSkipPerPoint_ =
        static_cast<float>(TTF_FontLineSkip(reference_)) / static_cast<float>(kReferencePoints);
    ok_ = true;
    return true;
}

bool FontLibrary::OpenFallback() {
    if (fallbackTried_) return fallbackReference_ != nullptr;
    fallbackTried_ = true;
    if (!Init()) return false;
    // Opened only once a line needs it: games in Latin scripts never read the file.
    fallbackReference_ = Open(FontFace::Fallback, kReferencePoints);
    if (!fallbackReference_) {
        Log::Warning(
            Format("Font: cannot open the fallback font {0}: {1}; such text shows "
                   "as boxes",
                   fallbackPath_, TTF_GetError()));
        return false;
    }
    return true;
}

void FontLibrary::SetFallbackPath(std::string path) {
    // Fonts must close before fallbackFile_ is cleared below, because they read glyphs from that
    // memory.
    std::erase_if(fonts_, [](auto& kv) {
        if (std::get<0>(kv.first) != FontFace::Fallback) return false;
        TTF_CloseFont(kv.second.font);
        return true;
    });
    std::erase_if(metrics_, [](auto& kv) { return kv.first.first == FontFace::Fallback; });
    if (fallbackReference_) TTF_CloseFont(fallbackReference_);
    fallbackReference_ = nullptr;
    fallbackTried_ = false;
    fallbackFile_.clear();
    fallbackFile_.shrink_to_fit();
    // All widths go, since a new fallback can change which face a line uses and so its width.
    widths_.clear();
    fallbackPath_ = std::move(path);
}

TTF_Font* FontLibrary::Open(FontFace face, int points) {
    WorkTimer timer(workSeconds_);
    std::vector<unsigned char>& file = face == FontFace::Fallback ? fallbackFile_ : mainFile_;
    const char* path = face == FontFace::Fallback ? fallbackPath_.c_str() : MERGELINE_DEFAULT_FONT;
    if (file.empty()) {
        SDL_RWops* in = SDL_RWFromFile(path, "rb");
        if (!in) return nullptr;
        Sint64 size = SDL_RWsize(in);
        if (size > 0) {
            file.resize(static_cast<std::size_t>(size));
            // A partial read leaves the buffer empty, so it counts as a failure here and the next
            // Open reads the file again.
            if (SDL_RWread(in, file.data(), 1, file.size()) != file.size()) file.clear();
        }
        SDL_RWclose(in);
        if (file.empty()) {
            SDL_SetError("cannot read %s", path);
            return nullptr;
        }
    }
    SDL_RWops* memory = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    // The 1 hands the stream to SDL_ttf, which closes it with the font. The bytes themselves stay
    // ours and must not move while the font is open.
    TTF_Font* font = memory ? TTF_OpenFontRW(memory, 1, points) : nullptr;
    if (!font) return nullptr;
    ++opens_;
    // Set here so that the reference font and every drawn size share the style; otherwise measured
    // widths would not match the drawn text.
    if (face == FontFace::Fallback) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return font;
}

bool FontLibrary::Shapes() {
    Init();
    return shapes_;
}

void FontLibrary::Prepare(TTF_Font* font, const BidiRun& run) const {
    // Direction and script stay set on the font, so this must run before each run is measured or
    // drawn, or the settings of the previous run would apply.
    if (!shapes_) return;
    TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, run.script.c_str());
}

const std::vector<BidiRun>& FontLibrary::Runs(std::string_view line) {
    // The result lives in runs_ and is overwritten by the next call, so do not call Runs again
    // while looping over it.
    BidiLayout::VisualRuns(line, shapes_, runs_);
    return runs_;
}

bool FontLibrary::Available() {
    return Init();
}

float FontLibrary::LineSkipPerPoint() {
    Init();
    return lineSkipPerPoint_;
}

FontFace FontLibrary::FaceFor(std::string_view line) {
    if (!Init()) return FontFace::Main;
    // One face serves the whole line: the first character that the main font lacks and the
    // fallback has moves all of it to the fallback.
    for (std::size_t i = 0; i < line.size();) {
        char32_t cp = NextCodePoint(line, i);
        if (cp < 0x20 || Provides(reference_, cp)) continue;
        // Missing from the main font: worth switching only if the fallback has it.
        if (OpenFallback() && Provides(fallbackReference_, cp)) return FontFace::Fallback;
        // With no fallback open, the rest of the line cannot change the answer.
        if (!fallbackReference_) return FontFace::Main;
    }
    return FontFace::Main;
}

float FontLibrary::LineWidthPerPoint(std::string_view line) {
    if (line.empty() || !Init()) return 0;
    // Reuses the storage of scratch_ for the lookup key, so a repeated line need not allocate a
    // string.
    scratch_.assign(line);
    if (auto it = widths_.find(scratch_); it != widths_.end()) return it->second;
    TTF_Font* font = FaceFor(line) == FontFace::Fallback ? fallbackReference_ : reference_;
    int total = 0;
    for (const BidiRun& run : Runs(line)) {
        Prepare(font, run);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0) total += w;
    }
    if (widths_.size() >= kMaxWidths) widths_.clear();
    float width = static_cast<float>(total) / static_cast<float>(kReferencePoints);
    widths_.emplace(std::string(line), width);
    return width;
}

SDL_Surface* FontLibrary::RenderLine(FontFace face, int points, int outline,
                                     std::string_view line) {
    TTF_Font* font = line.empty() ? nullptr : Get(face, points, outline);
    if (!font) return nullptr;
    // Started after Get, because Open has a timer of its own and its time would otherwise count
    // twice.
    WorkTimer timer(workSeconds_);
    const SDL_Color white{255, 255, 255, 255};
    // Runs overlap by their outline, so a multi-run line looks drawn in one go.
    std::vector<SDL_Surface*> parts;
    int width = 0, height = 0;
    for (const BidiRun& run : Runs(line)) {
        Prepare(font, run);
        SDL_Surface* part = TTF_RenderUTF8_Blended(font, run.text.c_str(), white);
        if (!part) continue;
        // One format for every part, so the caller gets the same one whether the line had a single
        // run or several.
        if (part->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(part, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(part);
            if (!converted) continue;
            part = converted;
        }
        // Each part carries the outline on both sides. With an outline of 2, parts 34 and 24 wide
        // add 30 and 20; the joined surface is 54 wide and the second part starts at 30,
        // overlapping the first by 4.
        width += part->w - 2 * outline;
        height = std::max(height, part->h);
        parts.push_back(part);
    }
    // The caller owns the returned surface, here and below, and frees it.
    if (parts.size() == 1) return parts[0];
    SDL_Surface* joined =
        parts.empty() ? nullptr
                      : SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width + 2 * outline), height,
                                                       32, SDL_PIXELFORMAT_ARGB8888);
    if (joined) {
        SDL_FillRect(joined, nullptr, 0x00ffffff);  // transparent white, for filtering
        int x = 0;
        for (SDL_Surface* part : parts) {
            // Blending keeps the transparent edge of this part from erasing the end of the one
            // before it.
            SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_BLEND);
            SDL_Rect at{x, 0, part->w, part->h};
            SDL_BlitSurface(part, nullptr, joined, &at);
            x += part->w - 2 * outline;
        }
    }
    for (SDL_Surface* part : parts)
        SDL_FreeSurface(part);
    return joined;
}

TTF_Font* FontLibrary::Get(FontFace face, int points, int outline) {
    if (!Init()) return nullptr;
    // Done before the key is built, so a missing fallback shares the main font's entries instead
    // of opening duplicates.
    if (face == FontFace::Fallback && !OpenFallback()) face = FontFace::Main;
    auto key = std::make_tuple(face, points, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUse = ++clock_;
        return it->second.font;
    }
    // Closes the font unused for longest. A pointer returned earlier may be that one, so fetch it
    // again through Get instead of keeping it.
    if (fonts_.size() >= kMaxFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](auto& a, auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    TTF_Font* font = Open(face, points);
    if (!font) return nullptr;
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_[key] = Slot{font, ++clock_};
    return font;
}

FontLibrary::Metrics FontLibrary::MetricsOf(FontFace face, int points) {
    auto key = std::make_pair(face, points);
    if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
    Metrics m;
    if (TTF_Font* font = Get(face, points)) {
        m.ascent = TTF_FontAscent(font);
        m.lineSkip = TTF_FontLineSkip(font);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        // The digits set the visual height of ball numbers.
        if (TTF_GlyphMetrics32(font, '0', &minx, &maxx, &miny, &maxy, &advance) == 0) {
            // The top of '0' above the baseline, in pixels.
            m.capHeight = maxy;
        } else {
            // Without a glyph to measure, three quarters of the ascent is used: 60 gives 45.
            m.capHeight = m.ascent * 3 / 4;
        }
    }
    metrics_[key] = m;
    return m;
}

}  // namespace engine
