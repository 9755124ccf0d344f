#include <string>

#include <gtest/gtest.h>

#include "game/ui/localization/utf8_text.h"

namespace game {
namespace {

TEST(Utf8TextTest, ReverseKeepsEachCharacterWhole) {
    struct Case {
        std::string text;
        std::string reversed;
    } cases[] = {
        {"", ""},
        {"abc", "cba"},
        {"Уровень 3", "3 ьневорУ"},
        {"a\U0001F600b", "b\U0001F600a"},  // outside the 16-bit range: not split in two
        {"ab\xff",
         "\xff"
         "ba"},            // a stray byte moves as one character
        {"\xd0", "\xd0"},  // a cut sequence stays as it is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8Text::Reverse(c.text), c.reversed) << c.text;
        EXPECT_EQ(Utf8Text::Reverse(c.reversed), c.text);
    }
}

TEST(Utf8TextTest, UpperCaseCoversTheTranslatedScripts) {
    struct Case {
        std::string text;
        std::string upper;
    } cases[] = {
        {"level 12!", "LEVEL 12!"},
        {"Лучший счет", "ЛУЧШИЙ СЧЕТ"},
        {"ёлка, їжак", "ЁЛКА, ЇЖАК"},
        {"Tiếng Việt, ơi, ưu", "TIẾNG VIỆT, ƠI, ƯU"},
        {"Français, ñ, ç, ÿ", "FRANÇAIS, Ñ, Ç, Ÿ"},
        {"Pièces, Münzen, Straße", "PIÈCES, MÜNZEN, STRAßE"},
        {"ąćęłńśźż", "ĄĆĘŁŃŚŹŻ"},
        {"ςσά", "ΣΣΆ"},
        {"日本語 العربية", "日本語 العربية"},
        {"ab\xff"
         "cd",
         "AB\xff"
         "CD"},                    // broken bytes pass through untouched
        {"\xc1\xa1", "\xc1\xa1"},  // an overlong "a" is not a letter
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8Text::ToUpper(c.text), c.upper) << c.text;
}

}  // namespace
}  // namespace game
