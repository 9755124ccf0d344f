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
/// lacks; right-to-left lines ordered for display after wrapping). `fontSize` is the em in canvas
/// units (a line is about 1.16 em high, times lineSpacing). Lines break at "\n" and, with `wrap`,
/// between words, never inside one.
///
/// With `shrinkToFit`, text too big for its rectangle first shrinks on its lines (down to three
/// quarters of `fontSize`), then wraps at the largest size that fits, down to
/// `minFontScale` × `fontSize`; what does not fit even then overflows at that size. Not a
/// raycast target by default, so labels over the play field do not take the pointer.
class UIText : public Graphic, public ILayoutElement {
public:
    std::string text;
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color outlineColor = Color::Black();
    float outlineWidth = 0;  // canvas units; 0 draws none
    float lineSpacing = 1;
    bool wrap = true;
    bool shrinkToFit = true;
    float minFontScale = 0.5f;  // of fontSize: the smallest size shrinking goes to

    UIText() { raycastTarget = false; }

    /// One laid-out line: its text and where its box sits (own units, relative to the pivot).
    struct Line {
        std::string text;
        Vector2 center;  // middle of the line's box
        float width = 0;
    };
    /// The lines as they are drawn in `rect`.
    void Layout(const UiRect& rect, std::vector<Line>& out) const;
    /// The em the text is drawn at in `rect`: fontSize, or less when shrunk to fit.
    float FittedFontSize(const UiRect& rect) const;
    /// Width of the widest line and height of all lines as drawn in `rect`.
    Vector2 LaidOutSize(const UiRect& rect) const;
    /// Widest line (unwrapped) and the height of all lines at the current width, at fontSize.
    Vector2 PreferredTextSize() const;

    void Populate(UiPainter& painter, const UiNode& node) const override;
    float MinSize(RectAxis) const override { return 0; }
    float PreferredSize(RectAxis axis) const override;

private:
    // The lines and size for a rectangle, reused while text, settings and rectangle stay.
    struct Fit {
        std::string text;
        float fontSize = -1, width = -1, height = -1, lineSpacing = -1, minScale = -1;
        bool wrap = false, shrink = false;
        float size = 0;                  // the em drawn
        std::vector<std::string> lines;  // logical order
        std::vector<float> widths;       // per line, ems
    };
    const Fit& Fitted(const UiRect& rect) const;
    float BlockHeight(std::size_t lines, float em) const;

    mutable Fit fit_;
};

}  // namespace engine
