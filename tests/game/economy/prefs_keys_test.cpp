#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "game/economy/extended_prefs.h"
#include "game/economy/prefs_keys.h"

namespace game {
namespace {

TEST(PrefsKeys, BuiltKeysUseTheBareDecimalForm) {
    struct Case {
        std::string built;
        const char* expected;
    };
    const Case cases[] = {
        {PrefsKeys::SkinItem(12), "12"},
        {PrefsKeys::SkinItem(0), "0"},
        {PrefsKeys::TutorialBoostApply(-2), "Tutorial.Boost.-2Apply"},
        {PrefsKeys::TutorialBoostApply(0), "Tutorial.Boost.0Apply"},
        {PrefsKeys::TutorialBoostApply(1), "Tutorial.Boost.1Apply"},
        {PrefsKeys::Percent(1000), "Percent.1000"},
        {PrefsKeys::PercentOrder(3), "Percent.Order.3"},
        {PrefsKeys::NeccesserySpawn(0), "Neccessery.Spawn.0"},
        {PrefsKeys::NeccesserySpawn(-2147483647 - 1), "Neccessery.Spawn.-2147483648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.expected);
}

TEST(PrefsKeys, OddlySpelledLiteralsAreExact) {
    // Saved games depend on these exact bytes, misspellings and trailing dots included.
    EXPECT_STREQ(PrefsKeys::Level, "Level.");
    EXPECT_STREQ(PrefsKeys::PercentsChoosen, "Percents.Choosen.");
    EXPECT_STREQ(PrefsKeys::PercentsManagerCurrent, "PercentsManager.Current.");
    EXPECT_STREQ(PrefsKeys::TutorStep, "Tutor.Step.");
    EXPECT_STREQ(PrefsKeys::GoogleAdsPersonilizedAds, "GoogleAds.PersonilizedAds");
    EXPECT_STREQ(PrefsKeys::InterstitialTimer, "Interstitial_Timer");
    EXPECT_STREQ(PrefsKeys::UpdatedSessionTimer, "Updated.Session_Timer");
}

struct PrefsKeysStoreTest : ::testing::Test {
    engine::MemoryPreferencesStore store;
    void SetUp() override { engine::Prefs::SetStore(&store); }
    void TearDown() override { engine::Prefs::SetStore(nullptr); }
};

TEST_F(PrefsKeysStoreTest, FreshInstallReadsTheCallersDefaults) {
    EXPECT_EQ(engine::Prefs::GetInt(PrefsKeys::PlayerLevel, 1), 1);
    EXPECT_EQ(engine::Prefs::GetInt(PrefsKeys::PercentOrder(7), -1), -1);
    ExtendedPrefs::Save(PrefsKeys::Percent(7), true);  // unlocking does not set the order
    EXPECT_EQ(engine::Prefs::GetInt(PrefsKeys::PercentOrder(7), -1), -1);
}

TEST_F(PrefsKeysStoreTest, SkinFlagLivesUnderTheBareId) {
    ExtendedPrefs::Save(PrefsKeys::SkinItem(12), true);
    EXPECT_EQ(store.GetInt("12", 0), 1);
    EXPECT_TRUE(ExtendedPrefs::Get("12", false));
    EXPECT_FALSE(ExtendedPrefs::Get(PrefsKeys::SkinItem(1), false));
    ASSERT_EQ(store.All().size(), 1u);
    EXPECT_EQ(store.All()[0].first, "12");
}

}  // namespace
}  // namespace game
