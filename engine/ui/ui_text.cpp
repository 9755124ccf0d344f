#include "engine/ui/ui_text.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_metrics.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_painter.h"

namespace engine {

const std::vector<std::string>& UIText::Wrapped(float width) const {
    float limit = wrap && fontSize > 0 ? std::max(width, 0.0f) / fontSize : 0;
    if (wrap && limit <= 0) limit = 1e-6f;  // a zero-width box still wraps, one word a line
    if (wrappedText_ != text || wrappedSize_ != fontSize || wrappedWidth_ != width ||
        wrappedWrap_ != wrap) {
        wrappedText_ = text;
        wrappedSize_ = fontSize;
        wrappedWidth_ = width;
        wrappedWrap_ = wrap;
        TextMetrics::Wrap(text, wrap ? limit : 0, wrapped_);
        wrappedWidths_.clear();
        for (const auto& line : wrapped_)
            wrappedWidths_.push_back(TextMetrics::Width(line));
    }
    return wrapped_;
}

float UIText::LineWidth(std::size_t i) const {
    return i < wrappedWidths_.size() ? wrappedWidths_[i] : 0;
}

void UIText::Layout(const UiRect& rect, std::vector<Line>& out) const {
    out.clear();
    if (text.empty() || fontSize <= 0) return;
    const auto& lines = Wrapped(rect.width());
    float lineHeight = TextMetrics::LineSkip() * fontSize;
    float pitch = lineHeight * lineSpacing;
    float block = lineHeight + static_cast<float>(lines.size() - 1) * pitch;
    float top = rect.max().y - (rect.height() - block) * VerticalAlignment(alignment);
    float across = HorizontalAlignment(alignment);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float w = LineWidth(i) * fontSize;
        Line line;
        line.text = lines[i];
        line.width = w;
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
    float width = rectTransform() ? rectTransform()->rect().width() : widest * fontSize;
    std::size_t count = Wrapped(width).size();
    float lineHeight = TextMetrics::LineSkip() * fontSize;
    return {widest * fontSize,
            lineHeight + static_cast<float>(count - 1) * lineHeight * lineSpacing};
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
    bool drawOutline = outlineWidth > 0 && outline.a > 0;
    if (fill.a <= 0 && !drawOutline) return;

    thread_local std::vector<Line> lines;
    Layout(node.rect, lines);
    Vector2 scale = node.toCanvas.Scale();
    float rotation = node.toCanvas.Rotation();
    float em = fontSize;
    float lineHeight = TextMetrics::LineSkip() * em;
    // The draw context centres a line on its digits' middle: from the box's middle to there.
    float digitsMiddle =
        0.5f * lineHeight - em * (TextMetrics::Ascent() - 0.5f * TextMetrics::CapHeight());
    for (const Line& line : lines) {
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
        run.lineHeight = lineHeight * painter.WorldPerUnit();
        run.lineSpacing = 1;
        run.color = fill;
        run.outlineColor = outline;
        run.outlineWidth = drawOutline ? outlineWidth * painter.WorldPerUnit() : 0;
        painter.Text(run);
    }
}

}  // namespace engine
