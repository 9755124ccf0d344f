/*
 * Fits a text into a rectangle, places its lines and hands them to the painter one run at a time.
 * Fitting picks a font size and line breaks and keeps the result in fit_, which layout, size
 * queries and drawing share. Line widths are held in ems, so they stay valid at any size and are
 * multiplied by the chosen size only when used. Preferred sizes skip the fitting and measure at
 * the full font size.
 */
#include "engine/ui/ui_text.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_metrics.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_painter.h"

namespace engine {

namespace {

// Shrinking keeps a text on its lines down to this share of its size before it wraps further.
constexpr float kOneLineScale = 0.75f;
// Each try is 4% smaller than the last: 40, 38.4, 36.864 and so on.
constexpr float kShrinkStep = 0.96f;

// Fills widths in step with lines, in ems, and returns the largest.
float Widest(const std::vector<std::string>& lines, std::vector<float>& widths) {
    widths.clear();
    float widest = 0;
    for (const auto& line : lines) {
        widths.push_back(TextMetrics::Width(line));
        widest = std::max(widest, widths.back());
    }
    return widest;
}

}  // namespace

// The first line takes a full line height and each further one a spaced pitch: with a line height
// of 10 and spacing 1.5, three lines take 10 + 2 * 15 = 40. The zero check also keeps the unsigned
// lines - 1 from wrapping round.
float UIText::BlockHeight(std::size_t lines, float em) const {
    if (lines == 0) return 0;
    float lineHeight = TextMetrics::LineSkip() * em;
    return lineHeight + static_cast<float>(lines - 1) * lineHeight * lineSpacing;
}

// Remembers one result, keyed by every input that affects it; a new field that changes the fit
// must join both the comparison and the copies below. The returned reference is to that single
// entry, so a later call with other inputs overwrites it.
const UIText::Fit& UIText::Fitted(const UiRect& rect) const {
    float width = std::max(rect.width(), 0.0f), height = std::max(rect.height(), 0.0f);
    Fit& f = fit_;
    if (f.text == text && f.fontSize == fontSize && f.width == width && f.height == height &&
        f.lineSpacing == lineSpacing && f.minScale == minFontScale && f.wrap == wrap &&
        f.shrink == shrinkToFit)
        return f;
    f.text = text;
    f.fontSize = fontSize;
    f.width = width;
    f.height = height;
    f.lineSpacing = lineSpacing;
    f.minScale = minFontScale;
    f.wrap = wrap;
    f.shrink = shrinkToFit;
    f.size = fontSize;
    // Leaving here keeps the divisions by the font size below valid.
    if (fontSize <= 0) {
        f.lines.clear();
        f.widths.clear();
        return f;
    }

    // On the text's own lines, shrunk as far as needed (and allowed).
    TextMetrics::Wrap(text, 0, f.lines);
    float widest = Widest(f.lines, f.widths);
    // The lower clamp keeps the floor above zero, so the shrinking loop ends and width / floor is
    // defined.
    float floor = fontSize * std::clamp(minFontScale, 0.01f, 1.0f);
    bool sized = width > 0 && height > 0;
    auto fits = [&](float em, float widestEm, std::size_t lines) {
        return widestEm * em <= width && BlockHeight(lines, em) <= height;
    };
    if (!shrinkToFit || !sized || fits(fontSize, widest, f.lines.size())) {
        if (wrap && !fits(fontSize, widest, f.lines.size())) {
            // Wrap takes a limit of zero as no wrapping at all, so the small addition keeps a
            // zero-width rectangle wrapping at every allowed break.
            TextMetrics::Wrap(text, std::max(width, 0.0f) / fontSize + 1e-6f, f.lines);
            Widest(f.lines, f.widths);
        }
        return f;
    }
    float oneLine = fontSize;
    // The widest line is in ems, so the division gives the size at which it just fits: 300 units
    // over 10 ems is 30.
    if (widest > 0) oneLine = std::min(oneLine, width / widest);
    // Block height grows in proportion to the size, so one division finds the size that fits: a
    // block of 80 at size 40 in a height of 60 gives 30.
    oneLine = std::min(oneLine, fontSize * height / BlockHeight(f.lines.size(), fontSize));
    // At size 40, a text that fits its own lines at 30 or more stays on them; below that it may
    // wrap, which can allow a larger size.
    if (!wrap || oneLine >= fontSize * kOneLineScale) {
        f.size = std::max(oneLine, floor);
        return f;
    }
    // Then wrapped between words, at the largest size where every word and line fits.
    for (float em = fontSize; em >= floor; em *= kShrinkStep) {
        // Wrap lets an overlong word overflow, so a size is passed over while any single piece is
        // wider than the rectangle.
        if (!TextMetrics::FitsWords(text, width / em)) continue;
        TextMetrics::Wrap(text, width / em, f.lines);
        float w = Widest(f.lines, f.widths);
        if (fits(em, w, f.lines.size())) {
            f.size = em;
            return f;
        }
    }
    // No size tried was small enough, so the floor is used even if the text overflows. The lines
    // are wrapped again because they may be left from a larger size.
    f.size = floor;
    TextMetrics::Wrap(text, width / floor, f.lines);
    Widest(f.lines, f.widths);
    return f;
}

float UIText::FittedFontSize(const UiRect& rect) const {
    return Fitted(rect).size;
}

Vector2 UIText::LaidOutSize(const UiRect& rect) const {
    if (text.empty() || fontSize <= 0) return {};
    const Fit& f = Fitted(rect);
    float widest = 0;
    for (float w : f.widths)
        widest = std::max(widest, w);
    return {widest * f.size, BlockHeight(f.lines.size(), f.size)};
}

void UIText::Layout(const UiRect& rect, std::vector<Line>& out) const {
    out.clear();
    if (text.empty() || fontSize <= 0) return;
    const Fit& f = Fitted(rect);
    float em = f.size;
    float lineHeight = TextMetrics::LineSkip() * em;
    float pitch = lineHeight * lineSpacing;
    float block = BlockHeight(f.lines.size(), em);
    // The alignment factor shares out the spare height: 0 puts the block at the top edge, 1 at the
    // bottom. A block taller than the rectangle makes the spare negative and sticks out by the
    // same shares.
    float top = rect.max().y - (rect.height() - block) * VerticalAlignment(alignment);
    float across = HorizontalAlignment(alignment);
    for (std::size_t i = 0; i < f.lines.size(); ++i) {
        float w = f.widths[i] * em;
        Line line;
        line.text = f.lines[i];
        line.width = w;
        // In a rectangle 200 wide, a line of 120 at factor 0.5 is centred at 60 + 80 * 0.5 = 100
        // from the left edge.
        line.center = {rect.min.x + 0.5f * w + (rect.width() - w) * across,
                       top - static_cast<float>(i) * pitch - 0.5f * lineHeight};
        out.push_back(std::move(line));
    }
}

Vector2 UIText::PreferredTextSize() const {
    if (text.empty() || fontSize <= 0) return {};
    std::vector<std::string> lines;
    TextMetrics::Wrap(text, 0, lines);
    float widest = 0;
    for (const auto& l : lines)
        widest = std::max(widest, TextMetrics::Width(l));
    std::size_t count = lines.size();
    // Wrapping at the current width changes only the line count, so the height grows while the
    // reported width stays that of the unwrapped text.
    if (wrap && rectTransform()) {
        float width = rectTransform()->rect().width();
        if (width > 0 && widest * fontSize > width) {
            TextMetrics::Wrap(text, width / fontSize, lines);
            count = lines.size();
        }
    }
    return {widest * fontSize, BlockHeight(count, fontSize)};
}

float UIText::PreferredSize(RectAxis axis) const {
    Vector2 s = PreferredTextSize();
    return axis == RectAxis::Horizontal ? s.x : s.y;
}

void UIText::Populate(UiPainter& painter, const UiNode& node) const {
    if (text.empty() || fontSize <= 0) return;
    Color fill = DrawColor(node);
    Color outline = outlineColor;
    outline.a *= node.alpha;
    // A transparent fill with a visible outline is still drawn.
    bool drawOutline = outlineWidth > 0 && outline.a > 0;
    if (fill.a <= 0 && !drawOutline) return;

    thread_local std::vector<Line> lines;
    Layout(node.rect, lines);
    Vector2 scale = node.toCanvas.Scale();
    float rotation = node.toCanvas.Rotation();
    // Same rectangle as in Layout, so this size belongs to the lines just laid out.
    float em = FittedFontSize(node.rect);
    float lineHeight = TextMetrics::LineSkip() * em;
    // The draw context centres a line on its digits' middle: from the box's middle to there.
    float digitsMiddle =
        0.5f * lineHeight - em * (TextMetrics::Ascent() - 0.5f * TextMetrics::CapHeight());
    for (const Line& line : lines) {
        // A blank line has already taken its height in Layout and has nothing to draw.
        if (line.text.empty()) continue;
        Vector2 halfBox{0.5f * line.width, 0.5f * lineHeight};
        Vector2 a = node.toCanvas.Apply(line.center - halfBox);
        Vector2 b = node.toCanvas.Apply(line.center + halfBox);
        Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)},
            hi{std::max(a.x, b.x), std::max(a.y, b.y)};
        Vector2 anchor = node.toCanvas.Apply({line.center.x, line.center.y + digitsMiddle});
        if (!painter.Visible(lo, hi)) continue;
        // A mask cannot cut glyphs: a line shows while its middle is inside.
        if (node.clipped && !node.clip.Contains(node.toCanvas.Apply(line.center))) continue;
        TextRun run;
        run.text = line.text;
        run.position = painter.ToWorld(anchor);
        run.rotation = rotation;
        run.scale = scale;
        // The node's own scale travels in run.scale, so only the canvas-to-world factor is applied
        // here.
        run.lineHeight = lineHeight * painter.WorldPerUnit();
        run.lineSpacing = 1;
        run.color = fill;
        run.outlineColor = outline;
        run.outlineWidth = drawOutline ? outlineWidth * painter.WorldPerUnit() : 0;
        painter.Text(run);
    }
}

}  // namespace engine
