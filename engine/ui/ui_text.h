#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/text_anchor.h"

namespace engine {

/// Text laid out in its rectangle (DejaVu Sans Bold, with a fallback font for the scripts it
/// lacks). `fontSize` is the em in canvas units (a line is about 1.16 em high, times lineSpacing).
/// Lines break at "\n" and, with `wrap`, at word boundaries to fit the width; text taller or wider
/// than the rectangle overflows it. Not a raycast target by default, so labels over the play field
/// do not take the pointer.
class UIText : public Graphic, public ILayoutElement {
public:
    std::string text;
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color outlineColor = Color::Black();
    float outlineWidth = 0;  // canvas units; 0 draws none
    float lineSpacing = 1;
    bool wrap = true;

    UIText() { raycastTarget = false; }

    /// One laid-out line: its text and where its box sits (own units, relative to the pivot).
    struct Line {
        std::string text;
        Vector2 center;  // middle of the line's box
        float width = 0;
    };
    /// The lines as they are drawn in `rect`.
    void Layout(const UiRect& rect, std::vector<Line>& out) const;
    /// Widest line (unwrapped) and the height of all lines at the current width.
    Vector2 PreferredTextSize() const;

    void Populate(UiPainter& painter, const UiNode& node) const override;
    float MinSize(RectAxis) const override { return 0; }
    float PreferredSize(RectAxis axis) const override;

private:
    const std::vector<std::string>& Wrapped(float width) const;
    float LineWidth(std::size_t i) const;  // of Wrapped()'s line i, in ems

    // Last wrap, reused while text, size and width stay.
    mutable std::string wrappedText_;
    mutable float wrappedSize_ = -1;
    mutable float wrappedWidth_ = -1;
    mutable bool wrappedWrap_ = false;
    mutable std::vector<std::string> wrapped_;
    mutable std::vector<float> wrappedWidths_;  // measured once per wrap
    mutable std::string widestText_;            // the text `widest_` was measured for
    mutable float widest_ = -1;                 // widest unwrapped line, ems
};

}  // namespace engine
