/*
 * Checks the privacy texts, which come from a built-in table and follow the device language, not
 * the Localizator. Russian devices read Russian and the others tried here read English. The main
 * table is loaded with conflicting texts to show that it has no influence.
 */
#include <gtest/gtest.h>

#include "game/ui/localization/privacy_policy_localizator.h"

#include "tests/game/ui/localization/localization_fixture.h"

namespace game {
namespace {

struct PrivacyPolicyLocalizatorTest : testing_localization::LocalizationFixture {};

TEST_F(PrivacyPolicyLocalizatorTest, BuiltInTextsFollowTheDeviceWhateverTheMainTableHolds) {
    // The main table is not asked: its own "Agree" must not show.
    Localizator::LoadFromText(R"({"en": {"Agree": "OK"}, "ru": {"Agree": "Ладно"}})",
                              "locales.json");
    struct Case {
        const char* key;
        const char* ru;
        const char* en;
    } cases[] = {
        {"PrivacyPolicyTitle", "Политика\nконфиденциальности", "Privacy\npolicy"},
        {"Agree", "Принять", "Agree"},
        {"Waiver", "Отказ", "Waiver"},
        {"PersonalizedAds", "Персонализированная реклама", "Personalized ads"},
        {"Loading", "Загрузка...", "Loading..."},
    };
    // German and Arabic stand for devices that are neither Russian nor English and must get the
    // English texts.
    for (const char* device : {"Russian", "English", "German", "Arabic"}) {
        engine::SystemLanguage::SetOverride(device);
        bool russian = std::string(device) == "Russian";
        for (const Case& c : cases) {
            // Nothing is reloaded between devices, so the lookup has to notice a changed device
            // language by itself, even after earlier lookups in another one.
            EXPECT_EQ(PrivacyPolicyLocalizator::GetTextValue(c.key), russian ? c.ru : c.en)
                << device << " " << c.key;
            EXPECT_EQ(PrivacyPolicyLocalizator::activeLanguage, russian ? "ru" : "en");
        }
    }
}

TEST_F(PrivacyPolicyLocalizatorTest, AnUnknownKeyReadsEmptyAndIsLoggedOnce) {
    // An unknown key gives an empty string here, whereas Localizator would return the key.
    EXPECT_EQ(PrivacyPolicyLocalizator::GetTextValue("NoSuchPrivacyKey"), "");
    EXPECT_EQ(PrivacyPolicyLocalizator::GetTextValue("NoSuchPrivacyKey"), "");
    EXPECT_EQ(LinesWith("NoSuchPrivacyKey"), 1);
}

}  // namespace
}  // namespace game
