#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/color.h"
#include "game/chain/digit_struct.h"
#include "game/chain/game_config.h"

namespace game {

/// The two colours a ball value is drawn with.
struct DigitColors {
    engine::Color BlockColor;
    engine::Color TextColor;
    bool operator==(const DigitColors&) const = default;
};

/// The text written on a ball for the decimal text `s` of its value: always one line ("128"
/// stays "128"), the ball shrinks it to fit.
std::string FormatNumber(std::string s);

/// FormatNumber of the value's decimal text. Stored values are never negative; a negative one
/// is written as 0, the way a ball stores it.
std::string ValueText(std::int32_t value);

/// A value below 2 is a boost ball: 1 the merge boost, 0 a boost of another kind.
constexpr bool IsBoostValue(std::int32_t value) {
    return value < 2;
}

/// The entry for exactly this value, or null.
const DigitStruct* FindDigit(const DigitsSettings& digits, std::int32_t value);

/// The colours a ball takes for its value: those of the first entry with the value; a value
/// missing from the table takes the last entry's. An empty table gives nothing, and the ball
/// keeps the colours it has.
std::optional<DigitColors> BallColors(const DigitsSettings& digits, std::int32_t value);

/// The colours of exactly this value, all zero when the table lacks it (how the score pop-up,
/// the shooter and the level target read the table).
DigitColors ExactColors(const DigitsSettings& digits, std::int32_t value);

/// The exponent of the highest power of two not above `v` (0 for 1 and below): how many
/// doublings a value stands for, as the merge boost's product counts them.
int TruncatedLog2(std::int32_t v);

}  // namespace game
