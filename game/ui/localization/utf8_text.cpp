/*
 * Edits UTF-8 text one code point at a time. Both string edits walk the input with Decode, which
 * gives the byte length of each character, and step a single byte where it gives 0. ToUpper maps
 * each code point and encodes it again, while Reverse rearranges slices of the input and encodes
 * nothing. The case mapping is a chain of ranges tested from top to bottom, so special cases stand
 * before the range that would catch them.
 */
#include "game/ui/localization/utf8_text.h"

#include <vector>

namespace game {

namespace {

// Length of the well-formed sequence at `i` and its code point; 0 for a stray byte.
std::size_t Decode(std::string_view s, std::size_t i, char32_t& out) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    std::size_t len;
    char32_t min;
    // The leading one bits of the first byte give the length and the mask keeps its payload; `min`
    // is the smallest value that needs that many bytes. 0xD0 gives length 2 and payload 0x10.
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, min = 0x80, out = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, min = 0x800, out = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, min = 0x10000, out = b0 & 0x07;
    } else {
        return 0;
    }
    // Tested before the loop, which would otherwise read past the end when the text stops in the
    // middle of a sequence.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: 0xD0 0xB0 gives (0x10 << 6) | 0x30 = 0x430.
        out = (out << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    if (out < min || out > 0x10FFFF || (out >= 0xD800 && out <= 0xDFFF)) return 0;
    return len;
}

// The inverse of Decode, in the shortest form that fits: 0x410 becomes 0xD0 0x90. It does not
// check `c`, which must be a valid code point.
void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool In(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}

// In blocks where capitals and small letters alternate: is `c` the small one?
bool SmallOfPair(char32_t c, char32_t lo, char32_t hi, bool smallIsOdd) {
    // The small letter sits one above its capital, so callers subtract 1. With `smallIsOdd`, 0x101
    // is small and 0x100 is not.
    return In(c, lo, hi) && ((c & 1) == (smallIsOdd ? 1u : 0u));
}

}  // namespace

char32_t Utf8Text::ToUpper(char32_t c) {
    if (In(c, 'a', 'z')) return c - 0x20;
    if (c < 0x80) return c;
    // Latin-1 and Latin Extended-A.
    if (In(c, 0xE0, 0xFE) && c != 0xF7) return c - 0x20;
    // This capital lies outside Latin-1, so the subtraction above cannot reach it.
    if (c == 0xFF) return 0x178;
    if (c == 0xB5) return 0x39C;
    // Must come before the pairs below, which would turn 0x131 into 0x130, the dotted capital.
    if (c == 0x131) return 'I';
    if (c == 0x17F) return 'S';
    // The parity flips from run to run, and 0x138, 0x149 and 0x178 between the runs belong to no
    // pair.
    if (SmallOfPair(c, 0x100, 0x137, true) || SmallOfPair(c, 0x139, 0x148, false) ||
        SmallOfPair(c, 0x14A, 0x177, true) || SmallOfPair(c, 0x179, 0x17E, false))
        return c - 1;
    // Latin Extended-B: the Vietnamese horned letters and the letters with a caron.
    if (c == 0x1A1 || c == 0x1B0 || SmallOfPair(c, 0x1CD, 0x1DC, false)) return c - 1;
    // Greek.
    if (c == 0x3C2) return 0x3A3;
    // The final sigma has to be handled first: 0x3C2 - 0x20 is 0x3A2, which is not a letter.
    if (In(c, 0x3B1, 0x3CB)) return c - 0x20;
    if (c == 0x3AC) return 0x386;
    // The accented vowels lie apart from the main run and have their own distances: 0x3AD - 0x25 =
    // 0x388, and 0x3CD - 0x3F = 0x38E below.
    if (In(c, 0x3AD, 0x3AF)) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    // Cyrillic.
    if (In(c, 0x430, 0x44F)) return c - 0x20;
    if (In(c, 0x450, 0x45F)) return c - 0x50;
    // This capital stands before the run of pairs that starts at 0x4C1, not next to its small
    // letter.
    if (c == 0x4CF) return 0x4C0;
    if (SmallOfPair(c, 0x460, 0x481, true) || SmallOfPair(c, 0x48A, 0x4BF, true) ||
        SmallOfPair(c, 0x4C1, 0x4CE, false) || SmallOfPair(c, 0x4D0, 0x52F, true))
        return c - 1;
    // Armenian.
    if (In(c, 0x561, 0x586)) return c - 0x30;
    // Latin Extended Additional (most Vietnamese letters).
    if (SmallOfPair(c, 0x1E00, 0x1E95, true) || SmallOfPair(c, 0x1EA0, 0x1EFF, true)) return c - 1;
    // Full-width Latin.
    if (In(c, 0xFF41, 0xFF5A)) return c - 0x20;
    return c;
}

std::string Utf8Text::ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        std::size_t len = Decode(text, i, c);
        if (len == 0) {
            // A stray byte goes out as it came, and decoding is tried again at the very next byte.
            out += text[i++];
            continue;
        }
        Encode(ToUpper(c), out);
        i += len;
    }
    return out;
}

std::string Utf8Text::Reverse(std::string_view text) {
    std::vector<std::string_view> characters;
    characters.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        std::size_t len = Decode(text, i, c);
        if (len == 0) len = 1;
        // Whole slices are stored, so a character's bytes stay in order: "a" followed by 0xD0 0xB6
        // comes out as 0xD0 0xB6 "a". The slices point into `text` and are used up before the
        // return.
        characters.push_back(text.substr(i, len));
        i += len;
    }
    std::string out;
    out.reserve(text.size());
    for (auto it = characters.rbegin(); it != characters.rend(); ++it)
        out += *it;
    return out;
}

}  // namespace game
