#include "game/chain/ball_values.h"

#include <algorithm>
#include <utility>

namespace game {

std::string FormatNumber(std::string s) {
    // One line whatever the length: the ball shrinks a long number to fit, and a number split
    // over two lines cannot be read at phone size.
    return s;
}

std::string ValueText(std::int32_t value) {
    return FormatNumber(std::to_string(std::max(0, value)));
}

const DigitStruct* FindDigit(const DigitsSettings& digits, std::int32_t value) {
    for (const DigitStruct& d : digits.AllDigits) {
        if (d.Value == value) return &d;
    }
    return nullptr;
}

std::optional<DigitColors> BallColors(const DigitsSettings& digits, std::int32_t value) {
    if (digits.AllDigits.empty()) return std::nullopt;
    const DigitStruct* d = FindDigit(digits, value);
    if (!d) d = &digits.AllDigits.back();
    return DigitColors{d->BlockColor, d->TextColor};
}

DigitColors ExactColors(const DigitsSettings& digits, std::int32_t value) {
    const DigitStruct* d = FindDigit(digits, value);
    if (!d) return {engine::Color::Clear(), engine::Color::Clear()};
    return {d->BlockColor, d->TextColor};
}

int TruncatedLog2(std::int32_t v) {
    int p = 0;
    while (v > 1) {
        v >>= 1;
        ++p;
    }
    return p;
}

}  // namespace game
