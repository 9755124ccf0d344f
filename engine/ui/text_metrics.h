#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Measures of the game font per em (the font size), for laying text out before drawing it.
/// Uses the real font when it can be opened, else estimates from the text length. Lines are
/// pitched by the main font; a line's width is measured in the face that draws it.
class TextMetrics {
public:
    /// Baseline-to-baseline distance.
    static float LineSkip();
    /// From the top of a line to its baseline.
    static float Ascent();
    /// Height of the digits above the baseline.
    static float CapHeight();
    /// Advance width of one line (no line breaks inside).
    static float Width(std::string_view line);
    /// Splits at "\n" and, when `maxWidth` (ems) is positive, wraps at plain spaces; spaces at
    /// a wrap are dropped, and beside Chinese and Japanese characters (not before their closing
    /// marks). A word is never broken: one wider than the limit gets a line of its own and
    /// overflows it. No-break spaces (U+00A0, U+202F) never wrap, and neither does a
    /// plain space before closing punctuation ("chance !", "Score :") or after "«".
    static void Wrap(std::string_view text, float maxWidth, std::vector<std::string>& out);
    /// True when every unbreakable piece of `text` (as Wrap cuts it) is at most `maxWidth`.
    static bool FitsWords(std::string_view text, float maxWidth);
};

}  // namespace engine
