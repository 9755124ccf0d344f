#include "engine/ui/text_metrics.h"

#include <algorithm>

// The render module's font cache: the same font the text is drawn with, measured headless too.
#include "engine/render/sdl/font_library.h"

namespace engine {

namespace {

// Estimates for when the font cannot be opened (DejaVu Sans Bold's proportions).
constexpr float kEstimatedAdvance = 0.62f;
constexpr float kEstimatedLineSkip = 1.164f;
constexpr float kEstimatedAscent = 0.928f;
constexpr float kEstimatedCapHeight = 0.729f;
constexpr int kReferencePoints = 64;

struct Ratios {
    float lineSkip = kEstimatedLineSkip;
    float ascent = kEstimatedAscent;
    float capHeight = kEstimatedCapHeight;
};

const Ratios& FontRatios() {
    static const Ratios ratios = [] {
        Ratios r;
        FontLibrary& fonts = FontLibrary::Instance();
        if (!fonts.Available()) return r;
        FontLibrary::Metrics m = fonts.MetricsOf(FontFace::Main, kReferencePoints);
        if (m.lineSkip <= 0) return r;
        constexpr float inv = 1.0f / static_cast<float>(kReferencePoints);
        r.lineSkip = fonts.LineSkipPerPoint();
        r.ascent = static_cast<float>(m.ascent) * inv;
        r.capHeight = static_cast<float>(m.capHeight) * inv;
        return r;
    }();
    return ratios;
}

std::size_t CodePoints(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char ch) { return (ch & 0xc0) != 0x80; }));
}

// A word made only of closing punctuation ("!", "?", ":", ";", "»", "%"): French sets a space
// before these, and a line must not start with one.
struct TextPiece {
    std::string text;
    bool spaced = true;  // a space stands between it and the piece before
};

bool ClosesPrevious(std::string_view word) {
    if (word.empty()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = word[i];
        if (c == '!' || c == '?' || c == ':' || c == ';' || c == '%') continue;
        if (word.substr(i, 2) == "\xc2\xbb") {  // »
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

// "«" opens: it stays with the word after it.
bool OpensNext(std::string_view word) {
    return word == "\xc2\xab";
}

// Next code point of `s` at `i`, advancing `i` (a malformed byte is one character of its own).
char32_t Next(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i++);
    int extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
    char32_t cp = extra == 3 ? lead & 0x07 : extra == 2 ? lead & 0x0f : extra ? lead & 0x1f : lead;
    for (int k = 0; k < extra && i < s.size() && (byte(i) & 0xc0) == 0x80; ++k)
        cp = (cp << 6) | (byte(i++) & 0x3f);
    return cp;
}

// Chinese and Japanese are written without spaces: a line may break beside any of their
// characters.
bool Ideographic(char32_t c) {
    return (c >= 0x3040 && c <= 0x30ff) || (c >= 0x3400 && c <= 0x9fff) ||
           (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef) ||
           (c >= 0x3000 && c <= 0x303f);
}

// Marks that may not begin a line (closing punctuation, the long vowel mark, small kana)
// and ones that may not end it (opening brackets).
bool NoLineStart(char32_t c) {
    switch (c) {
        case 0x3001:
        case 0x3002:
        case 0xff0c:
        case 0xff0e:
        case 0xff01:
        case 0xff1f:
        case 0xff1a:
        case 0xff1b:
        case 0x300d:
        case 0x300f:
        case 0xff09:
        case 0x3011:
        case 0x30fc:
        case 0x30fb:
        case 0x3063:
        case 0x30c3:
        case 0x3083:
        case 0x3085:
        case 0x3087:
        case 0x30e3:
        case 0x30e5:
        case 0x30e7:
        case 0x3041:
        case 0x3043:
        case 0x3045:
        case 0x3047:
        case 0x3049:
        case 0x30a1:
        case 0x30a3:
        case 0x30a5:
        case 0x30a7:
        case 0x30a9:
        case '!':
        case '?':
        case ':':
        case ';':
        case ')':
        case '.':
        case ',':
        case '%':
            return true;
        default:
            return false;
    }
}
bool NoLineEnd(char32_t c) {
    return c == 0x300c || c == 0x300e || c == 0xff08 || c == 0x3010 || c == '(';
}

// Cuts one space-free word where Chinese or Japanese allows a break.
void SplitIdeographic(std::string_view word, bool spaced, std::vector<TextPiece>& out) {
    std::size_t start = 0, i = 0;
    char32_t previous = 0;
    while (i < word.size()) {
        std::size_t at = i;
        char32_t c = Next(word, i);
        if (at > start && (Ideographic(previous) || Ideographic(c)) && !NoLineStart(c) &&
            !NoLineEnd(previous)) {
            out.push_back({std::string(word.substr(start, at - start)), spaced});
            spaced = false;
            start = at;
        }
        previous = c;
    }
    out.push_back({std::string(word.substr(start)), spaced});
}

// The paragraph cut into pieces that may not be broken: words (and single Chinese or Japanese
// characters), each with the punctuation bound to it. No-break spaces (U+00A0, U+202F) are not
// plain spaces, so what they join stays one piece.
void Pieces(std::string_view paragraph, std::vector<TextPiece>& out) {
    out.clear();
    bool bindNext = false;
    std::size_t w = 0;
    while (w <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', w);
        if (space == std::string_view::npos) space = paragraph.size();
        std::string_view word = paragraph.substr(w, space - w);
        w = space + 1;
        if (word.empty()) continue;
        if (!out.empty() && (bindNext || ClosesPrevious(word))) {
            out.back().text += ' ';
            out.back().text += word;
        } else {
            SplitIdeographic(word, !out.empty(), out);
        }
        bindNext = OpensNext(word);
    }
}

}  // namespace

float TextMetrics::LineSkip() {
    return FontRatios().lineSkip;
}

float TextMetrics::Ascent() {
    return FontRatios().ascent;
}

float TextMetrics::CapHeight() {
    return FontRatios().capHeight;
}

float TextMetrics::Width(std::string_view line) {
    if (line.empty()) return 0;
    FontLibrary& fonts = FontLibrary::Instance();
    if (fonts.Available()) return fonts.LineWidthPerPoint(line);
    return kEstimatedAdvance * static_cast<float>(CodePoints(line));
}

void TextMetrics::Wrap(std::string_view text, float maxWidth, std::vector<std::string>& out) {
    out.clear();
    thread_local std::vector<TextPiece> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view paragraph = text.substr(start, end - start);
        start = end + 1;
        if (maxWidth <= 0 || Width(paragraph) <= maxWidth) {
            out.emplace_back(paragraph);
            continue;
        }
        Pieces(paragraph, pieces);
        std::string line;
        for (const TextPiece& piece : pieces) {
            std::string candidate =
                line.empty() ? piece.text : line + (piece.spaced ? " " : "") + piece.text;
            if (line.empty() || Width(candidate) <= maxWidth) {
                line = std::move(candidate);
            } else {
                out.push_back(std::move(line));
                line = piece.text;
            }
        }
        out.push_back(std::move(line));
    }
}

bool TextMetrics::FitsWords(std::string_view text, float maxWidth) {
    thread_local std::vector<TextPiece> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        Pieces(text.substr(start, end - start), pieces);
        start = end + 1;
        for (const TextPiece& piece : pieces)
            if (Width(piece.text) > maxWidth) return false;
    }
    return true;
}

}  // namespace engine
