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

// The paragraph cut at plain spaces into pieces that may not be broken: words, each with the
// punctuation bound to it. No-break spaces (U+00A0, U+202F) are not plain spaces, so what they
// join stays one piece.
void Pieces(std::string_view paragraph, std::vector<std::string>& out) {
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
            out.back() += ' ';
            out.back() += word;
        } else {
            out.emplace_back(word);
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
    thread_local std::vector<std::string> pieces;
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
        for (const std::string& piece : pieces) {
            std::string candidate = line.empty() ? piece : line + " " + piece;
            if (line.empty() || Width(candidate) <= maxWidth) {
                line = std::move(candidate);
            } else {
                out.push_back(std::move(line));
                line = piece;
            }
        }
        out.push_back(std::move(line));
    }
}

bool TextMetrics::FitsWords(std::string_view text, float maxWidth) {
    thread_local std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        Pieces(text.substr(start, end - start), pieces);
        start = end + 1;
        for (const std::string& piece : pieces)
            if (Width(piece) > maxWidth) return false;
    }
    return true;
}

}  // namespace engine
