/*
 * Checks the helpers that turn a ball's value into text, boost status and colours. The two colour
 * lookups differ on a value absent from the table: BallColors falls back to the last entry,
 * ExactColors to clear colours.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "game/chain/ball_values.h"

namespace game {
namespace {

TEST(BallValuesTest, NumbersOfAnyLengthStayOnOneLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},       {"0", "0"},       {"9", "9"},
        {"10", "10"},   {"99", "99"},     {"100", "100"},
        {"128", "128"}, {"1024", "1024"}, {"1073741824", "1073741824"},
    };
    for (const auto& [text, written] : cases)
        EXPECT_EQ(FormatNumber(text), written) << text;

    EXPECT_EQ(ValueText(2), "2");
    EXPECT_EQ(ValueText(64), "64");
    EXPECT_EQ(ValueText(2048), "2048");
    // Ten digits, the longest text a 32-bit value can give.
    EXPECT_EQ(ValueText(std::numeric_limits<std::int32_t>::max()), "2147483647");
    EXPECT_EQ(ValueText(-5), "0") << "no sign: a ball stores negatives as 0";
}

TEST(BallValuesTest, ValuesBelowTwoAreBoosts) {
    EXPECT_TRUE(IsBoostValue(-2));
    EXPECT_TRUE(IsBoostValue(0));
    EXPECT_TRUE(IsBoostValue(1));
    EXPECT_FALSE(IsBoostValue(2));
    // The largest power of two a signed 32-bit value holds.
    EXPECT_FALSE(IsBoostValue(1 << 30));
}

TEST(BallValuesTest, ColourLookup) {
    const engine::Color red(1, 0, 0), white(1, 1, 1), blue(0, 0, 1), black(0, 0, 0);
    DigitsSettings digits;
    // A repeated value breaks the asset rule; built in code it shows that the first one wins.
    digits.AllDigits = {{2, red, white}, {4, blue, white}, {2, blue, black}, {8, black, red}};

    // The first 2 in the table decides; the later entry with blue and black has no effect.
    EXPECT_EQ(BallColors(digits, 2), (DigitColors{red, white}));
    EXPECT_EQ(BallColors(digits, 4), (DigitColors{blue, white}));
    EXPECT_EQ(BallColors(digits, 16), (DigitColors{black, red})) << "missing: the last entry's";
    EXPECT_EQ(BallColors(DigitsSettings{}, 2), std::nullopt) << "empty table: leave colours";

    // The pointer leads into the table itself, so it is good only while AllDigits is not changed.
    EXPECT_EQ(FindDigit(digits, 4), &digits.AllDigits[1]);
    EXPECT_EQ(FindDigit(digits, 16), nullptr);
    EXPECT_EQ(ExactColors(digits, 16),
              (DigitColors{engine::Color::Clear(), engine::Color::Clear()}));
    EXPECT_EQ(ExactColors(digits, 8), (DigitColors{black, red}));
}

}  // namespace
}  // namespace game
