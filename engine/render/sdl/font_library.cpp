#include "engine/render/sdl/font_library.h"

#include <algorithm>

#include "engine/core/log.h"

#ifndef MERGELINE_DEFAULT_FONT
#define MERGELINE_DEFAULT_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif

namespace engine {

namespace {
constexpr int kReferencePoints = 64;
constexpr std::size_t kMaxFonts = 40;  // each open size keeps its own glyph cache
}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() {
    for (auto& [key, slot] : fonts_)
        TTF_CloseFont(slot.font);
    if (reference_) TTF_CloseFont(reference_);
    if (ownsTtf_) TTF_Quit();
}

bool FontLibrary::Init() {
    if (tried_) return ok_;
    tried_ = true;
    // SDL_ttf counts its users: holding our own reference keeps FreeType alive for our fonts
    // whatever other code does with its reference.
    if (TTF_Init() != 0) {
        Log::Warning(Format("Font: cannot start SDL_ttf: {0}", TTF_GetError()));
        return false;
    }
    ownsTtf_ = true;
    reference_ = TTF_OpenFont(MERGELINE_DEFAULT_FONT, kReferencePoints);
    if (!reference_) {
        Log::Warning(Format("Font: cannot open {0}: {1}", MERGELINE_DEFAULT_FONT, TTF_GetError()));
        return false;
    }
    lineSkipPerPoint_ =
        static_cast<float>(TTF_FontLineSkip(reference_)) / static_cast<float>(kReferencePoints);
    ok_ = true;
    return true;
}

bool FontLibrary::Available() {
    return Init();
}

float FontLibrary::LineSkipPerPoint() {
    Init();
    return lineSkipPerPoint_;
}

float FontLibrary::LineWidthPerPoint(std::string_view line) {
    if (line.empty() || !Init()) return 0;
    scratch_.assign(line);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(reference_, scratch_.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w) / static_cast<float>(kReferencePoints);
}

TTF_Font* FontLibrary::Get(int points, int outline) {
    if (!Init()) return nullptr;
    auto key = std::make_pair(points, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUse = ++clock_;
        return it->second.font;
    }
    if (fonts_.size() >= kMaxFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](auto& a, auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    TTF_Font* font = TTF_OpenFont(MERGELINE_DEFAULT_FONT, points);
    if (!font) return nullptr;
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_[key] = Slot{font, ++clock_};
    return font;
}

FontLibrary::Metrics FontLibrary::MetricsOf(int points) {
    if (auto it = metrics_.find(points); it != metrics_.end()) return it->second;
    Metrics m;
    if (TTF_Font* font = Get(points)) {
        m.ascent = TTF_FontAscent(font);
        m.lineSkip = TTF_FontLineSkip(font);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        // The digits set the visual height of ball numbers.
        if (TTF_GlyphMetrics32(font, '0', &minx, &maxx, &miny, &maxy, &advance) == 0) {
            m.capHeight = maxy;
        } else {
            m.capHeight = m.ascent * 3 / 4;
        }
    }
    metrics_[points] = m;
    return m;
}

}  // namespace engine
