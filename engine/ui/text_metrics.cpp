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

// Byte length of the first `n` code points.
std::size_t PrefixBytes(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < s.size(); ++i) {
        if ((s[i] & 0xc0) != 0x80) {
            if (seen == n) break;
            ++seen;
        }
    }
    return i;
}

// Appends `word` to the lines, breaking it between characters when it alone is too wide.
void PlaceWord(std::string_view word, float maxWidth, std::string& line,
               std::vector<std::string>& out) {
    std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (TextMetrics::Width(candidate) <= maxWidth) {
        line = std::move(candidate);
        return;
    }
    if (!line.empty()) out.push_back(std::move(line));
    line.clear();
    std::string_view rest = word;
    while (TextMetrics::Width(rest) > maxWidth && CodePoints(rest) > 1) {
        // The longest prefix that fits, at least one character.
        std::size_t lo = 1, hi = CodePoints(rest) - 1;
        while (lo < hi) {
            std::size_t mid = (lo + hi + 1) / 2;
            if (TextMetrics::Width(rest.substr(0, PrefixBytes(rest, mid))) <= maxWidth) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        std::size_t bytes = PrefixBytes(rest, lo);
        out.emplace_back(rest.substr(0, bytes));
        rest = rest.substr(bytes);
    }
    line = std::string(rest);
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
        std::string line;
        std::size_t w = 0;
        while (w < paragraph.size()) {
            std::size_t space = paragraph.find(' ', w);
            if (space == std::string_view::npos) space = paragraph.size();
            if (space > w) PlaceWord(paragraph.substr(w, space - w), maxWidth, line, out);
            w = space + 1;
        }
        out.push_back(std::move(line));
    }
}

}  // namespace engine
