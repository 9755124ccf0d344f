/*
 * Converts placement variants to their texts and back. Both directions rest on one table indexed
 * by the enum's value, and whatever matches nothing ends as the default variant, so callers get no
 * error.
 */
#include "services/quorvel_ads/placement_type.h"

#include <array>
#include <cctype>
#include <charconv>

namespace quorvel::ads {

namespace {
// The order must follow the enum values: index 3 is "test2" because test2 is 3.
constexpr std::array<std::string_view, 6> kNames = {"default", "control",  "test",
                                                    "test2",   "test_win", "test2_win"};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower needs a value that fits unsigned char; a negative char would be undefined
        // behaviour.
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}
}  // namespace

std::string_view PlacementTypeName(PlacementType type) {
    auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : kNames[0];
}

PlacementType PlacementTypeFromText(std::string_view text) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (EqualsIgnoreCase(text, kNames[i])) return static_cast<PlacementType>(i);
    }
    std::int64_t number = -1;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    // The whole text must be a number from 0 to 5: "4" gives test_win, while "4x" stops before the
    // end and "6" is out of range, so both give the default.
    if (ec == std::errc() && ptr == end && number >= 0 &&
        number < static_cast<std::int64_t>(kNames.size())) {
        return static_cast<PlacementType>(number);
    }
    return PlacementType::default_;
}

}  // namespace quorvel::ads
