/*
 * Pins the mapping from device language names to the game's short text codes, together with the
 * list of codes behind it. One test goes name by name, one fixes the list and its order, and the
 * last puts each listed code in as the device override and expects the same code back.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/system_language.h"
#include "game/ui/localization/system_language_table.h"

namespace game {
namespace {

// Both Chinese names share "cn". A name without a text code of its own, such as Italian, falls
// back to "en" and does not fail.
TEST(SystemLanguageTableTest, DeviceLanguagesMapToTextCodes) {
    struct Case {
        const char* systemLanguage;
        const char* code;
    } cases[] = {
        {"Arabic", "ar"},  {"Chinese", "cn"},    {"ChineseSimplified", "cn"}, {"French", "fr"},
        {"German", "de"},  {"Indonesian", "id"}, {"Japanese", "ja"},          {"Portuguese", "pt"},
        {"Russian", "ru"}, {"Spanish", "es"},    {"Vietnamese", "vi"},        {"English", "en"},
        {"Italian", "en"}, {"Hebrew", "en"},     {"Unknown", "en"},           {"", "en"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemLanguageTable::CodeFor(c.systemLanguage), c.code) << c.systemLanguage;
    }
}

TEST(SystemLanguageTableTest, CodesListEveryLanguageTheGameShows) {
    EXPECT_EQ(SystemLanguageTable::Codes(),
              (std::vector<std::string>{"ar", "cn", "fr", "de", "id", "ja", "pt", "ru", "es", "vi",
                                        "en"}));
    EXPECT_TRUE(SystemLanguageTable::IsSupported("cn"));
    // The table's own code for Chinese is "cn", so the standard "zh" is refused.
    EXPECT_FALSE(SystemLanguageTable::IsSupported("zh"));
    EXPECT_FALSE(SystemLanguageTable::IsSupported("fa"));
}

TEST(SystemLanguageTableTest, EveryCodeGivenAsLangReachesItself) {
    // What the app does with --lang: validate the code, then override the device with it.
    for (const std::string& code : SystemLanguageTable::Codes()) {
        EXPECT_TRUE(engine::SystemLanguage::SetOverride(code)) << code;
        EXPECT_EQ(SystemLanguageTable::CurrentCode(), code);
    }
    // The loop leaves the override at the last code, "en", and it would outlive this test.
    engine::SystemLanguage::SetOverride("");
}

}  // namespace
}  // namespace game
