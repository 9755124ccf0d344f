/*
 * Exercises the static Localizator: lookups and their fallbacks, logging of gaps, language lists,
 * rejection of bad tables and loading from the asset root. The first tests feed it JSON text
 * directly, while LocalizatorResourceTest writes files to a temporary directory and lets
 * InitilizeDictionary or a first lookup find them. The table and active language are static, so
 * the fixture clears the Localizator before and after each test.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "game/ui/localization/localizator.h"

#include "tests/game/ui/localization/localization_fixture.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

using testing_localization::LocalizationFixture;
namespace fs = std::filesystem;

struct LocalizatorTest : LocalizationFixture {};

TEST_F(LocalizatorTest, LooksUpByLanguageFallingBackToEnglishThenToTheKey) {
    LoadSmallTable();
    struct Case {
        const char* lang;
        const char* key;
        std::string text;
    } cases[] = {
        {"en", "Level", "Level"},     {"ru", "Level", "Уровень"}, {"ru", "Play", "Играть"},
        {"de", "Hello", "Hallo"},     {"de", "Play", "Play"},  // German lacks it: English
        {"xx", "Hello", "Hi there"},                           // no such language: English
        {"en", "Missing", "Missing"},                          // nobody has it: the key
        {"ru", "Missing", "Missing"},
    };
    for (const Case& c : cases) {
        // "Hello" in the unknown language "xx" tells the two fallbacks apart: the English text "Hi
        // there" differs from the key. For "Play" and "Level" the English text and the key are the
        // same.
        EXPECT_EQ(Localizator::GetTextValue(c.key, c.lang), c.text) << c.lang << " " << c.key;
    }
    Localizator::activeLanguage = "ru";
    EXPECT_EQ(Localizator::GetTextValue("Hello"), "Привет");
}

TEST_F(LocalizatorTest, EachGapIsLoggedOnce) {
    LoadSmallTable();
    // Nine lookups must leave two lines: one for "Play" lacking in German, and a single one for
    // "Missing", although it is asked for in both English and Russian.
    for (int i = 0; i < 3; ++i) {
        Localizator::GetTextValue("Play", "de");
        Localizator::GetTextValue("Missing", "en");
        Localizator::GetTextValue("Missing", "ru");
    }
    EXPECT_EQ(LinesWith("\"Play\" in \"de\""), 1);
    EXPECT_EQ(LinesWith("\"Missing\""), 1);
    EXPECT_EQ(log.Lines().size(), 2u);
    Localizator::GetTextValue("Level", "ru");
    EXPECT_EQ(log.Lines().size(), 2u) << "a found text logs nothing";
}

TEST_F(LocalizatorTest, RightToLeftTextsStayInLogicalOrderForTheTextRenderer) {
    // Reversed here, a wrapped Arabic text showed its last line first and its numbers turned
    // around; the renderer orders each line for display after wrapping.
    LoadSmallTable();
    Localizator::activeLanguage = "ar";
    EXPECT_EQ(Localizator::GetTextValue("Level"), "المستوى");
    EXPECT_EQ(Localizator::GetTextValue("Level", "fa"), "سطح");
    EXPECT_EQ(Localizator::GetTextValue("Level", "iw"), "שלב");
    // Arabic has no "Hello" in the small table, so a right-to-left language can still yield a
    // left-to-right English text.
    EXPECT_EQ(Localizator::GetTextValue("Hello"), "Hi there");
    EXPECT_TRUE(Localizator::IsRightToLeft("ar"));
    EXPECT_EQ(Localizator::Reverse(Localizator::Reverse("العب")), "العب");
}

// The order is that of the table, not alphabetical, which would put "ar" first. Display names come
// back in upper case, Cyrillic included; Arabic has no case and stays as it is.
TEST_F(LocalizatorTest, LanguagesAreListedInLoadOrderByTheirOwnNames) {
    LoadSmallTable();
    EXPECT_EQ(Localizator::LoadedLanguages(),
              (std::vector<std::string>{"en", "ru", "de", "ar", "fa", "iw"}));
    // fa and iw have no "Language": their entries read the English one.
    EXPECT_EQ(Localizator::GetLanguages(),
              (std::vector<std::string>{"ENGLISH", "РУССКИЙ", "DEUTSCH", "العربية", "ENGLISH",
                                        "ENGLISH"}));
}

TEST_F(LocalizatorTest, MalformedTablesFailNamingFileAndField) {
    // Arrays nested 2000 deep must end in an AssetError instead of exhausting the stack. The
    // string is a named local because the case table keeps just its c_str() pointer.
    const std::string deep = std::string(2000, '[') + std::string(2000, ']');
    // The message is matched as a part of what(). The truncated and the deeply nested input are
    // held to the file name alone, while the others must also name the field or the expected
    // shape. 1e400 lies beyond the range of a double, so it is reported as too large.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"(["en"])", "locales.json: expected an object of languages at the top level"},
        {R"({"en": "Level"})", "locales.json: en: expected an object of texts"},
        {R"({"en": {"Level": "Level"}, "ru": {"Level": 5}})",
         "locales.json: ru.Level: expected a string"},
        {R"({"en": {"Level": )", "locales.json"},
        {R"({"en": {"Level": 1e400}})", "locales.json: en.Level: number 1e400 is too large"},
        {deep.c_str(), "locales.json"},
    };
    for (const Case& c : cases) {
        // Clears whatever the previous case managed to load before its error.
        Localizator::Clear();
        try {
            Localizator::LoadFromText(c.json, "locales.json");
            // Reached when nothing was thrown. An exception of another type is not caught here and
            // fails the test.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Replaces the shipped assets with an empty temporary directory. The member temp must stay
// declared before dir, which is a reference to its path and is initialised after it.
struct LocalizatorResourceTest : LocalizationFixture {
    support::TempDir temp{"mergeline-locales"};
    const fs::path& dir = temp.Path();
    void SetUp() override {
        LocalizationFixture::SetUp();
        // A fatal failure here keeps the test body from running, so no files are written relative
        // to an empty path.
        ASSERT_FALSE(dir.empty());
        engine::Assets::SetRoots(dir.string());  // nothing shipped: only what the test writes
    }
    void TearDown() override {
        // The shipped root is restored while the temporary directory still exists; the directory
        // belongs to a member and outlives TearDown.
        engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
        LocalizationFixture::TearDown();
    }
};

TEST_F(LocalizatorResourceTest, ABrokenResourceKeepsWhatCameBeforeAndStillPicksTheLanguage) {
    std::ofstream(dir / "locales.json")
        << R"({"en": {"Level": "Level", "Play": "Play"}, "ru": {"Level": "Уровень", "Play": 1}})";
    engine::SystemLanguage::SetOverride("Russian");
    // Unlike LoadFromText, which throws, this call logs the fault and carries on to choose the
    // language.
    Localizator::InitilizeDictionary();
    EXPECT_EQ(LinesWith("locales.json: ru.Play: expected a string"), 1);
    EXPECT_EQ(Localizator::activeLanguage, "ru");
    EXPECT_EQ(Localizator::GetTextValue("Level"), "Уровень");
    // The Russian entry was the faulty number, so the lookup falls back to English, while the
    // Russian "Level" read before it is kept.
    EXPECT_EQ(Localizator::GetTextValue("Play"), "Play");
}

TEST_F(LocalizatorResourceTest, TablesInTheLocalesFolderAddTheirTextsAndABrokenOneIsNamed) {
    std::ofstream(dir / "locales.json") << R"({"en": {"Level": "Level"}})";
    fs::create_directories(dir / "locales");
    std::ofstream(dir / "locales" / "shop.json") << R"({"en": {"Shop.Title": "Skins"}})";
    // The order in which a directory is listed is not fixed, so the texts of shop.json must arrive
    // whether this file is read before or after it.
    std::ofstream(dir / "locales" / "broken.json") << R"({"en": [1]})";
    std::ofstream(dir / "locales" / "notes.txt") << "not a table";
    engine::SystemLanguage::SetOverride("English");
    Localizator::InitilizeDictionary();
    EXPECT_EQ(Localizator::GetTextValue("Level"), "Level");
    EXPECT_EQ(Localizator::GetTextValue("Shop.Title"), "Skins");
    EXPECT_EQ(LinesWith("locales/broken.json: en: expected an object of texts"), 1);
}

TEST_F(LocalizatorResourceTest, AMissingResourceShowsKeysAndLoadsOnlyOnce) {
    engine::SystemLanguage::SetOverride("Chinese");
    EXPECT_EQ(Localizator::GetTextValue("Level"), "Level") << "the first lookup loads";
    EXPECT_EQ(LinesWith("locales.json: file not found"), 1);
    // The device's language is chosen even though no table was loaded.
    EXPECT_EQ(Localizator::activeLanguage, "cn");
    // "Stage" differs from the key, so a second load would show. The failed first attempt counts
    // as the one load, and the key keeps being returned.
    std::ofstream(dir / "locales.json") << R"({"en": {"Level": "Stage"}})";
    Localizator::InitilizeDictionary();
    EXPECT_EQ(Localizator::GetTextValue("Level"), "Level") << "never reloaded";
}

}  // namespace
}  // namespace game
