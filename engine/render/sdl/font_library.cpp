#include "engine/render/sdl/font_library.h"

#include <algorithm>

#include "engine/core/log.h"

#ifndef MERGELINE_DEFAULT_FONT
#define MERGELINE_DEFAULT_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif
#ifndef MERGELINE_FALLBACK_FONT
#define MERGELINE_FALLBACK_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
#endif

namespace engine {

namespace {

constexpr int kReferencePoints = 64;
constexpr std::size_t kMaxFonts = 40;  // each open size keeps its own glyph cache
constexpr char32_t kReplacement = 0xfffd;

// Next code point of `s` from `i`, advancing `i`; malformed bytes read as U+FFFD, which is
// also what SDL_ttf draws for them.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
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
    for (auto& [key, slot] : fonts_)
        TTF_CloseFont(slot.font);
    if (reference_) TTF_CloseFont(reference_);
    if (fallbackReference_) TTF_CloseFont(fallbackReference_);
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

bool FontLibrary::OpenFallback() {
    if (fallbackTried_) return fallbackReference_ != nullptr;
    fallbackTried_ = true;
    if (!Init()) return false;
    // Opened only once a line needs it: games in Latin scripts never read the file.
    fallbackReference_ = TTF_OpenFont(fallbackPath_.c_str(), kReferencePoints);
    if (fallbackReference_) TTF_SetFontStyle(fallbackReference_, TTF_STYLE_BOLD);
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
    std::erase_if(fonts_, [](auto& kv) {
        if (std::get<0>(kv.first) != FontFace::Fallback) return false;
        TTF_CloseFont(kv.second.font);
        return true;
    });
    std::erase_if(metrics_, [](auto& kv) { return kv.first.first == FontFace::Fallback; });
    if (fallbackReference_) TTF_CloseFont(fallbackReference_);
    fallbackReference_ = nullptr;
    fallbackTried_ = false;
    fallbackPath_ = std::move(path);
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
    for (std::size_t i = 0; i < line.size();) {
        char32_t cp = NextCodePoint(line, i);
        if (cp < 0x20 || Provides(reference_, cp)) continue;
        // Missing from the main font: worth switching only if the fallback has it.
        if (OpenFallback() && Provides(fallbackReference_, cp)) return FontFace::Fallback;
        if (!fallbackReference_) return FontFace::Main;
    }
    return FontFace::Main;
}

float FontLibrary::LineWidthPerPoint(std::string_view line) {
    if (line.empty() || !Init()) return 0;
    TTF_Font* font = FaceFor(line) == FontFace::Fallback ? fallbackReference_ : reference_;
    scratch_.assign(line);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w) / static_cast<float>(kReferencePoints);
}

TTF_Font* FontLibrary::Get(FontFace face, int points, int outline) {
    if (!Init()) return nullptr;
    if (face == FontFace::Fallback && !OpenFallback()) face = FontFace::Main;
    auto key = std::make_tuple(face, points, outline);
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
    const char* path = face == FontFace::Fallback ? fallbackPath_.c_str() : MERGELINE_DEFAULT_FONT;
    TTF_Font* font = TTF_OpenFont(path, points);
    if (!font) return nullptr;
    if (face == FontFace::Fallback) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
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
            m.capHeight = maxy;
        } else {
            m.capHeight = m.ascent * 3 / 4;
        }
    }
    metrics_[key] = m;
    return m;
}

}  // namespace engine
