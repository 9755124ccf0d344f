#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A piece of one line that reads in a single direction.
struct BidiRun {
    std::string text;  // UTF-8
    bool rightToLeft = false;
    std::string script = "Zzzz";  // ISO 15924 tag of its letters, for the shaper
};

/// Orders a line of mixed right-to-left and left-to-right text for display (the Unicode
/// bidirectional algorithm, through FriBidi). Lines are wrapped in their logical order first;
/// each wrapped line is then ordered on its own, so the first line of a paragraph stays on top.
class BidiLayout {
public:
    /// True when `line` holds a right-to-left letter (Arabic, Hebrew, ...).
    static bool HasRightToLeft(std::string_view line);

    /// The runs of `line` from left to right as they are shown; the paragraph's direction is
    /// that of its first strong letter, so numbers in an Arabic text sit where an Arabic reader
    /// expects them and keep their own left-to-right order.
    ///
    /// With `shaper`, each run keeps its logical order for a shaper that lays it out in the
    /// run's direction and joins its letters. Without, the runs come in display order with the
    /// Arabic letters in their joined presentation forms, ready to draw left to right as they
    /// are (for a text library built without a shaper).
    static void VisualRuns(std::string_view line, bool shaper, std::vector<BidiRun>& out);
};

}  // namespace engine
