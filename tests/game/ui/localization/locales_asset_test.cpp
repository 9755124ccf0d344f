// The shipped table of texts: every key the game shows has English and Russian.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ui/localization/localizator.h"
#include "game/ui/localization/system_language_table.h"

#include "tests/game/ui/localization/localization_fixture.h"

namespace game {
namespace {

// The base SetUp has to run first: it points the assets at the shipped directory and clears the
// table that Load then fills. An exception from Load fails the test at hand before its body runs.
struct LocalesAssetTest : testing_localization::LocalizationFixture {
    void SetUp() override {
        LocalizationFixture::SetUp();
        Localizator::Load();  // throws with file and field on a fault
    }
    // A set makes the comparison between languages independent of the order of keys in the file.
    static std::set<std::string> KeysOf(const std::string& lang) {
        std::vector<std::string> keys = Localizator::Keys(lang);
        return {keys.begin(), keys.end()};
    }
};

TEST_F(LocalesAssetTest, EveryKeyHasEnglishAndRussian) {
    std::set<std::string> english = KeysOf("en");
    // Russian must match English in both directions. The other languages may lack keys, since a
    // lookup falls back to English, but may not add keys that English does not have.
    EXPECT_EQ(KeysOf("ru"), english);
    for (const std::string& lang : Localizator::LoadedLanguages()) {
        for (const std::string& key : KeysOf(lang)) {
            EXPECT_TRUE(english.count(key))
                << "\"" << key << "\" of \"" << lang << "\" has no English text (a misspelt key?)";
            std::string text;
            Localizator::TryGetRaw(key, lang, text);
            EXPECT_FALSE(text.empty()) << lang << " " << key;
        }
    }
}

TEST_F(LocalesAssetTest, TheKeysTheCodeAsksForAndEveryShownLanguageArePresent) {
    // Listed by hand because a key absent from both English and Russian would still pass the
    // comparison of their key sets.
    const char* fixed[] = {
        "Level",           "BestScore",         "Gameplay.Bonus Level", "DisableAdsWindow.Watch",
        "Language",        "Tutorial.Boost.-2", "Tutorial.Boost.-1",    "Tutorial.Boost.0",
        "Tutorial.Boost.1"};
    for (const char* key : fixed) {
        for (const char* lang : {"en", "ru"}) {
            std::string text;
            // TryGetRaw is used because GetTextValue would hide a gap behind the English text or
            // the key itself.
            EXPECT_TRUE(Localizator::TryGetRaw(key, lang, text)) << lang << " " << key;
        }
    }
    std::vector<std::string> loaded = Localizator::LoadedLanguages();
    // Checked one way: a language on offer must be loaded, while an extra loaded one is no
    // failure.
    for (const std::string& code : SystemLanguageTable::Codes()) {
        EXPECT_NE(std::find(loaded.begin(), loaded.end(), code), loaded.end()) << code;
    }
    EXPECT_EQ(Localizator::GetTextValue("Level", "ru"), "Уровень");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(LocalesAssetTest, TheEndWindowsScoreLinesAreTranslatedEverywhere) {
    for (const std::string& lang : SystemLanguageTable::Codes()) {
        for (const char* key : {"WindowEnd.Score", "BestScore"}) {
            std::string text;
            EXPECT_TRUE(Localizator::TryGetRaw(key, lang, text) && !text.empty())
                << lang << " " << key;
            // A text equal to the English one counts as untranslated, which a mere presence check
            // would miss.
            if (lang != "en" && lang != "fr") {  // "Score" is the French word too
                std::string english;
                Localizator::TryGetRaw(key, "en", english);
                EXPECT_NE(text, english) << lang << " " << key << " is left in English";
            }
        }
    }
    EXPECT_EQ(Localizator::GetTextValue("WindowEnd.Score", "ru"), "Счет");
    EXPECT_EQ(Localizator::GetTextValue("BestScore", "ru"), "Лучший счет");
}

TEST_F(LocalesAssetTest, FrenchPunctuationIsHeldToItsWordByANoBreakSpace) {
    for (const std::string& key : Localizator::Keys("fr")) {
        std::string text;
        Localizator::TryGetRaw(key, "fr", text);
        // Each pattern starts with an ordinary space. A no-break space is a different byte
        // sequence in UTF-8, so a text that uses it does not match.
        for (const char* loose : {" !", " ?", " :", " ;"}) {
            // The message prints loose + 1 to skip the space and show just the punctuation mark.
            EXPECT_EQ(text.find(loose), std::string::npos)
                << key << ": \"" << text << "\" has a plain space before \"" << loose + 1 << "\"";
        }
    }
}

}  // namespace
}  // namespace game
