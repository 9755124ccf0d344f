/*
 * Pins down the names, defaults and stored form of the saved preferences, so that existing saves
 * stay readable. The first tests compare key names as plain strings and need no store. The others
 * put an in-memory store behind the static Prefs, write through Prefs or ExtendedPrefs and then
 * look into the store directly, which shows the raw entry as well as the value read back.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "game/economy/extended_prefs.h"
#include "game/economy/prefs_keys.h"

namespace game {
namespace {

// Numbers go into the key without padding or separators and keep their minus sign, even in the
// middle of a name, as in Tutorial.Boost.-2Apply.
TEST(PrefsKeys, BuiltKeysUseTheBareDecimalForm) {
    struct Case {
        std::string built;
        const char* expected;
    };
    // The last case is the lowest 32-bit integer. It is written as a subtraction because
    // 2147483648 does not fit an int.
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

// Compares only the name inside each key. A tidied spelling would point at another entry, and the
// player's saved value would then read as its default.
TEST(PrefsKeys, OddlySpelledLiteralsAreExact) {
    // Saved games depend on these exact bytes, misspellings and trailing dots included.
    EXPECT_EQ(PrefsKeys::Level.name, "Level.");
    EXPECT_EQ(PrefsKeys::PercentsChoosen.name, "Percents.Choosen.");
    EXPECT_EQ(PrefsKeys::PercentsManagerCurrent.name, "PercentsManager.Current.");
    EXPECT_EQ(PrefsKeys::TutorStep.name, "Tutor.Step.");
    EXPECT_EQ(PrefsKeys::GoogleAdsPersonilizedAds.name, "GoogleAds.PersonilizedAds");
    EXPECT_EQ(PrefsKeys::InterstitialTimer.name, "Interstitial_Timer");
    EXPECT_EQ(PrefsKeys::UpdatedSessionTimer.name, "Updated.Session_Timer");
}

// Prefs is static and holds a plain pointer to the store, so TearDown clears it before the member
// is destroyed. Each test gets a new fixture and therefore starts with an empty store.
struct PrefsKeysStoreTest : ::testing::Test {
    engine::MemoryPreferencesStore store;
    void SetUp() override { engine::Prefs::SetStore(&store); }
    void TearDown() override { engine::Prefs::SetStore(nullptr); }
};

TEST_F(PrefsKeysStoreTest, FreshInstallReadsTheTablesDefaults) {
    using engine::Prefs;
    // No fallback is passed in these calls; the default travels with the key.
    EXPECT_EQ(Prefs::GetInt(PrefsKeys::PlayerLevel), 1) << "a fresh install is level 1, not 0";
    EXPECT_EQ(Prefs::GetInt(PrefsKeys::PercentsChoosen), 1000);
    // -1 keeps an item without an order apart from one whose order is 0.
    EXPECT_EQ(Prefs::GetInt(PrefsKeys::PercentOrder(7)), -1);
    EXPECT_EQ(Prefs::GetInt(PrefsKeys::Level), 0);
    EXPECT_EQ(Prefs::GetInt(PrefsKeys::MusicOn), 0);
    EXPECT_TRUE(Prefs::GetBool(PrefsKeys::AdsShowLogicAds));
    EXPECT_TRUE(Prefs::GetBool(PrefsKeys::AnalyticsIsFirstLaunch));
    EXPECT_TRUE(Prefs::GetBool(PrefsKeys::SwitchPanel("Switch.Sound")));
    EXPECT_TRUE(Prefs::Get(PrefsKeys::CustomToogle("Vibration")));
    EXPECT_FALSE(Prefs::GetBool(PrefsKeys::PrivacyIsApplied));
    EXPECT_FALSE(Prefs::GetBool(PrefsKeys::SkinItem(3)));
    EXPECT_EQ(Prefs::GetString(PrefsKeys::GoogleAdsPersonilizedAds), "0");
    EXPECT_EQ(Prefs::GetString(PrefsKeys::PersonilizedAds), "0");
    EXPECT_EQ(Prefs::GetString(PrefsKeys::RetentionTargetDateTime), "01/01/0001 00:00:00");
    // Get takes its result type from the key: a string here, an int on the next line and a bool
    // for the toggle above.
    EXPECT_EQ(Prefs::Get(PrefsKeys::TimerControllerTimers), "");
    EXPECT_EQ(Prefs::Get(PrefsKeys::AnalyticsEventCount("ev_level_start")), 0);
    EXPECT_TRUE(store.All().empty()) << "reading writes nothing";

    ExtendedPrefs::Save(PrefsKeys::Percent(7), true);  // unlocking does not set the order
    EXPECT_EQ(Prefs::GetInt(PrefsKeys::PercentOrder(7)), -1);
}

TEST_F(PrefsKeysStoreTest, BooleansAreOneAndZeroAndOnlyOneReadsTrue) {
    using engine::Prefs;
    // This key defaults to true, so false has to be stored as an explicit 0; a missing entry would
    // read as true again.
    Prefs::Set(PrefsKeys::AdsShowLogicAds, false);
    EXPECT_EQ(store.GetInt("AdsShowLogic.Ads", -1), 0);
    EXPECT_FALSE(Prefs::GetBool(PrefsKeys::AdsShowLogicAds));
    // Any stored number other than 1 reads as false, and the key's default of true does not step
    // in for it.
    store.SetInt("AdsShowLogic.Ads", 2);
    EXPECT_FALSE(Prefs::GetBool(PrefsKeys::AdsShowLogicAds));
    Prefs::Set(PrefsKeys::PrivacyIsApplied, true);
    EXPECT_EQ(store.GetInt("Privacy.IsApplied", -1), 1);
    Prefs::Set(PrefsKeys::PlayerLevel, 4);
    EXPECT_EQ(Prefs::GetInt(PrefsKeys::PlayerLevel), 4);
    Prefs::Set(PrefsKeys::TimerControllerTimers, "[]");
    EXPECT_EQ(Prefs::GetString(PrefsKeys::TimerControllerTimers), "[]");
}

TEST_F(PrefsKeysStoreTest, SkinFlagLivesUnderTheBareId) {
    ExtendedPrefs::Save(PrefsKeys::SkinItem(12), true);
    EXPECT_EQ(store.GetInt("12", 0), 1);
    EXPECT_TRUE(ExtendedPrefs::Get("12", false));
    // Id 1 is a prefix of the stored 12, so this also shows that keys match as a whole.
    EXPECT_FALSE(ExtendedPrefs::Get(PrefsKeys::SkinItem(1), false));
    // A single entry means the flag is not also written under a second, prefixed key.
    ASSERT_EQ(store.All().size(), 1u);
    EXPECT_EQ(store.All()[0].first, "12");
}

}  // namespace
}  // namespace game
