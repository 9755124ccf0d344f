/*
 * Splits one line of UTF-8 into runs of a single direction, ordered from left to right as
 * displayed. The line is decoded to code points, FriBidi assigns each an embedding level,
 * neighbours of equal level are grouped into spans, and the spans are reordered by level. Text
 * without right-to-left letters skips all this and comes back as one run. Span indices count code
 * points, and the byte offsets recorded while decoding map them back to the source text.
 */
#include "engine/render/bidi_layout.h"

#include <algorithm>

#include <fribidi.h>
#include <hb.h>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xfffd;
constexpr char32_t kFirstRightToLeft = 0x0590;  // nothing below the Hebrew block is strong RTL

// Code points of `s` with the byte offset each starts at (`starts` has one more entry: the
// end). A malformed byte reads as U+FFFD, as the font library draws it.
void Decode(std::string_view s, std::vector<FriBidiChar>& cps, std::vector<std::size_t>& starts) {
    cps.clear();
    starts.clear();
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    for (std::size_t i = 0; i < s.size();) {
        starts.push_back(i);
        unsigned char lead = byte(i++);
        char32_t cp = lead;
        int extra = 0;
        if (lead >= 0x80) {
            // The high bits of the lead byte give the number of continuation bytes, each adding
            // six bits. For D7 90 the lead leaves 0x17, and (0x17 << 6) | 0x10 is U+05D0.
            if ((lead & 0xe0) == 0xc0) {
                extra = 1;
                cp = lead & 0x1f;
            } else if ((lead & 0xf0) == 0xe0) {
                extra = 2;
                cp = lead & 0x0f;
            } else if ((lead & 0xf8) == 0xf0) {
                extra = 3;
                cp = lead & 0x07;
            } else {
                cp = kReplacement;
            }
            for (int k = 0; k < extra; ++k) {
                // The offending byte is not consumed, so it is read again as a lead: C3 41 gives
                // U+FFFD and then "A". A sequence cut off by the end of the text also becomes one
                // U+FFFD.
                if (i >= s.size() || (byte(i) & 0xc0) != 0x80) {
                    cp = kReplacement;
                    break;
                }
                cp = (cp << 6) | (byte(i++) & 0x3f);
            }
        }
        cps.push_back(static_cast<FriBidiChar>(cp));
    }
    starts.push_back(s.size());
}

// Writes the shortest UTF-8 form for the code point's range; U+05D0 becomes D7 90.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

// The ISO 15924 tag of the first letter in [first, last) that belongs to a script; "Zzzz"
// (let the shaper decide) when there is none, as for digits and punctuation.
std::string ScriptOf(const std::vector<FriBidiChar>& cps, std::size_t first, std::size_t last) {
    hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
    for (std::size_t i = first; i < last; ++i) {
        hb_script_t script = hb_unicode_script(funcs, cps[i]);
        // Shared characters such as digits, spaces and combining marks do not identify a script,
        // so the search moves on to the next code point.
        if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED ||
            script == HB_SCRIPT_UNKNOWN)
            continue;
        char tag[5] = {};
        hb_tag_to_string(hb_script_to_iso15924_tag(script), tag);
        return tag;
    }
    return "Zzzz";
}

// Half-open range of code point indices that share one embedding level; an odd level reads right
// to left.
struct Span {
    std::size_t first, last;
    FriBidiLevel level;
};

}  // namespace

bool BidiLayout::HasRightToLeft(std::string_view line) {
    std::vector<FriBidiChar> cps;
    std::vector<std::size_t> starts;
    // Every right-to-left letter is encoded in two bytes or more.
    if (std::all_of(line.begin(), line.end(), [](char c) { return (c & 0x80) == 0; })) return false;
    Decode(line, cps, starts);
    return std::any_of(cps.begin(), cps.end(), [](FriBidiChar cp) {
        // The range check is a cheap filter; the bidi type decides, since many scripts above that
        // limit, such as Chinese, read left to right.
        return cp >= kFirstRightToLeft && FRIBIDI_IS_RTL(fribidi_get_bidi_type(cp));
    });
}

void BidiLayout::VisualRuns(std::string_view line, bool shaper, std::vector<BidiRun>& out) {
    out.clear();
    if (line.empty()) return;
    // Kept per thread so that their capacity is reused from one call to the next.
    thread_local std::vector<FriBidiChar> cps;
    thread_local std::vector<std::size_t> starts;
    Decode(line, cps, starts);
    // Fallback for plain left-to-right lines and for a failure in FriBidi: the original bytes as
    // one run.
    auto whole = [&] {
        out.push_back(BidiRun{std::string(line), false, ScriptOf(cps, 0, cps.size())});
    };
    if (!HasRightToLeft(line)) return whole();

    const auto n = static_cast<FriBidiStrIndex>(cps.size());
    std::vector<FriBidiCharType> types(cps.size());
    std::vector<FriBidiBracketType> brackets(cps.size());
    std::vector<FriBidiLevel> levels(cps.size());
    fribidi_get_bidi_types(cps.data(), n, types.data());
    fribidi_get_bracket_types(cps.data(), n, types.data(), brackets.data());
    // A neutral base asks FriBidi to take the direction from the first strong letter. The call
    // writes the resolved direction back into base, which is read again below.
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base,
                                            levels.data()) == 0)
        return whole();
    // Spaces at the end of a line take the paragraph's level, so they stay at its end.
    FriBidiLevel baseLevel = FRIBIDI_DIR_TO_LEVEL(base);
    // FriBidi does this step in its own line reordering, which is not used here, so it is done by
    // hand before the spans are built.
    for (std::size_t i = cps.size(); i > 0 && FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(types[i - 1]); --i)
        levels[i - 1] = baseLevel;

    std::vector<FriBidiChar> shown;
    // Without a shaper the Arabic letters must be replaced by their joined forms here. Joining
    // depends on logical neighbours, so it runs before any reversal.
    if (!shaper) {
        std::vector<FriBidiArabicProp> joining(cps.size());
        fribidi_get_joining_types(cps.data(), n, joining.data());
        fribidi_join_arabic(types.data(), n, levels.data(), joining.data());
        shown = cps;
        // Shaping works in place and keeps the length, so span indices into cps are valid in shown
        // too. The default flags also mirror characters such as brackets in right-to-left text.
        fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, levels.data(), n,
                      joining.data(), shown.data());
    }

    std::vector<Span> spans;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        if (spans.empty() || spans.back().level != levels[i]) {
            spans.push_back({i, i + 1, levels[i]});
        } else {
            spans.back().last = i + 1;
        }
    }
    // From the highest level down to the lowest odd one, reverse every stretch of runs at
    // that level or above.
    int highest = 0, lowestOdd = 1000;
    for (const Span& s : spans) {
        highest = std::max(highest, static_cast<int>(s.level));
        if (s.level % 2 == 1) lowestOdd = std::min(lowestOdd, static_cast<int>(s.level));
    }
    // Spans x, AB, 12, y at levels 0, 1, 2, 0: level 2 reverses 12 alone, which changes nothing,
    // and level 1 reverses AB and 12 together, giving x, 12, AB, y. Only whole spans move here;
    // the letters inside a span keep their logical order.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (std::size_t i = 0; i < spans.size();) {
            if (spans[i].level < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < spans.size() && spans[j].level >= level)
                ++j;
            std::reverse(spans.begin() + static_cast<std::ptrdiff_t>(i),
                         spans.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }

    for (const Span& s : spans) {
        BidiRun run;
        run.rightToLeft = s.level % 2 == 1;
        run.script = ScriptOf(cps, s.first, s.last);
        if (shaper) {
            // The source bytes are copied unchanged in logical order. The extra entry at the end
            // of starts makes s.last valid for the final span.
            run.text.assign(line.substr(starts[s.first], starts[s.last] - starts[s.first]));
        } else if (run.rightToLeft) {
            // Letters inside a right-to-left span are still in logical order, so they are written
            // last to first.
            for (std::size_t i = s.last; i > s.first; --i)
                AppendUtf8(run.text, shown[i - 1]);
        } else {
            for (std::size_t i = s.first; i < s.last; ++i)
                AppendUtf8(run.text, shown[i]);
        }
        out.push_back(std::move(run));
    }
}

}  // namespace engine
