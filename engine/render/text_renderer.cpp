/*
 * Measures multi-line world text and hands it to the draw context. LocalSize splits the text at
 * newlines and caches the widest line and the line count; GetBounds turns that size into an
 * upright world box around the object. Draw measures nothing and just copies the settings and
 * transform into a TextRun. The cached width is per unit of font size, so changing fontSize or
 * lineSpacing needs no new measurement.
 */
#include "engine/render/text_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/draw_context.h"
#include "engine/render/sdl/font_library.h"

namespace engine {

namespace {

// Average advance of this bold font in font heights, for when the font cannot be opened.
constexpr float kEstimatedAdvance = 0.62f;

// Counts UTF-8 characters by leaving out continuation bytes (binary 10xxxxxx), so a two-byte "é"
// counts once.
int CodePoints(std::string_view s) {
    return static_cast<int>(
        std::count_if(s.begin(), s.end(), [](char ch) { return (ch & 0xc0) != 0x80; }));
}

}  // namespace

Vector2 TextRenderer::LocalSize() const {
    if (!measured_ || measuredText_ != text) {
        measuredText_ = text;
        measured_ = true;
        measuredWidth_ = 0;
        measuredLines_ = 0;
        FontLibrary& fonts = FontLibrary::Instance();
        bool font = fonts.Available();
        std::size_t start = 0;
        // With <= a trailing newline still opens a line: "a\n" gives "a" and then an empty line,
        // two in all.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string_view line(text.data() + start, end - start);
            float w = font ? fonts.LineWidthPerPoint(line)
                           : kEstimatedAdvance * static_cast<float>(CodePoints(line));
            measuredWidth_ = std::max(measuredWidth_, w);
            ++measuredLines_;
            start = end + 1;
        }
    }
    if (text.empty()) return {};
    // fontSize is one line's pitch; the font's em is a little smaller than that.
    float em = fontSize / FontLibrary::Instance().LineSkipPerPoint();
    // The first line takes a full fontSize and later ones add the spaced pitch: 0.5 high, 3 lines,
    // spacing 1.2 gives 0.5 * (1 + 2 * 1.2) = 1.7.
    float height = fontSize * (1 + static_cast<float>(measuredLines_ - 1) * lineSpacing);
    return {measuredWidth_ * em, height};
}

Bounds2D TextRenderer::GetBounds() const {
    const Transform& t = transform();
    Vector2 size = LocalSize();
    Vector3 scale = t.LossyScale();
    float rad = t.Rotation() * 0.017453292f;
    float c = std::abs(std::cos(rad)), s = std::abs(std::sin(rad));
    float hx = 0.5f * std::abs(size.x * scale.x), hy = 0.5f * std::abs(size.y * scale.y);
    // Half extents of the box around the rotated block: at 90 degrees, halves of 1 and 0.5 become
    // 0.5 and 1.
    Vector2 half{c * hx + s * hy, s * hx + c * hy};
    Vector2 centre = t.Position().XY();
    return {centre - half, centre + half};
}

void TextRenderer::Draw(DrawContext& context) const {
    if (text.empty()) return;
    const Transform& t = transform();
    Vector3 scale = t.LossyScale();
    TextRun run;
    run.text = text;
    run.position = t.Position().XY();
    run.rotation = t.Rotation();
    run.scale = {scale.x, scale.y};
    run.lineHeight = fontSize;
    run.lineSpacing = lineSpacing;
    run.color = color;
    run.outlineColor = outlineColor;
    run.outlineColor.a *= color.a;  // a fading number takes its outline with it
    run.outlineWidth = outlineWidth;
    context.DrawText(run);
}

}  // namespace engine
