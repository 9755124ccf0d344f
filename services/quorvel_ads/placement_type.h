#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel::ads {

/// The advertising placement variant of the A/B test. The names are also the texts that
/// remote configuration delivers; `default_` carries a trailing underscore only because
/// `default` is a keyword (its text is "default").
enum class PlacementType : std::int32_t {
    default_ = 0,
    control = 1,
    test = 2,
    test2 = 3,
    test_win = 4,
    test2_win = 5,
};

/// The variant's name as remote configuration and analytics write it ("default", "test", ...).
std::string_view PlacementTypeName(PlacementType type);

/// Reads a remote value: a name matched without regard to case, or the decimal number of a
/// defined variant. Any other text, the empty text included, gives `default_`.
PlacementType PlacementTypeFromText(std::string_view text);

}  // namespace quorvel::ads
