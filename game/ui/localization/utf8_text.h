#pragma once

#include <string>
#include <string_view>

namespace game {

/// Character-level edits of UTF-8 texts. A character is one code point; a byte that does not
/// start a well-formed sequence counts as one character of its own and is copied unchanged,
/// so no edit here turns readable text into broken bytes.
class Utf8Text {
public:
    /// The characters in reverse order (a character's own bytes keep their order).
    static std::string Reverse(std::string_view text);
    /// Upper case for the scripts the game is translated into: Latin (with the Vietnamese
    /// letters), Greek and Cyrillic. Scripts without case, "ß" and unknown letters stay.
    static std::string ToUpper(std::string_view text);
    /// The upper-case form of one code point (itself when it has none).
    static char32_t ToUpper(char32_t c);
};

}  // namespace game
