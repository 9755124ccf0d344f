/*
 * Checks the static Prefs front, which passes calls to whichever store is set, or to an internal
 * one when none is. Some checks run at compile time and show that a key cannot be read as the
 * wrong type. The current store is shared by the whole process and held by pointer, so each test
 * sets it back to null before its local store goes.
 */
#include <gtest/gtest.h>

#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"

namespace engine {
namespace {

// True when Prefs::GetInt(key) compiles, which turns a wrong accessor into something a
// static_assert can test.
template <class Key>
concept ReadsAsInt = requires(const Key& key) {
    Prefs::GetInt(key);
};
// A key reads only through the accessor of its own type, so it never meets a stray default.
static_assert(ReadsAsInt<PrefKey<std::int32_t>>);
// Refused even though a bool is stored as an integer.
static_assert(!ReadsAsInt<PrefKey<bool>>);
static_assert(!ReadsAsInt<PrefKey<std::string>>);

TEST(Prefs, ServesAnInternalStoreUntilOneIsSetAndAfterReset) {
    Prefs::SetStore(nullptr);
    Prefs::SetInt("PrefsTest.internal", 1);
    EXPECT_EQ(Prefs::GetInt("PrefsTest.internal"), 1);

    MemoryPreferencesStore mine;
    Prefs::SetStore(&mine);
    EXPECT_EQ(&Prefs::Store(), &mine);
    EXPECT_FALSE(Prefs::HasKey("PrefsTest.internal"));
    Prefs::SetString("s", "v");
    Prefs::SetFloat("f", 0.5f);
    EXPECT_EQ(mine.GetString("s", ""), "v");
    EXPECT_EQ(mine.GetFloat("f", 0), 0.5f);
    EXPECT_EQ(Prefs::GetString("absent"), "");  // the facade's own defaults
    EXPECT_EQ(Prefs::GetInt("absent"), 0);
    Prefs::DeleteKey("s");
    EXPECT_FALSE(mine.HasKey("s"));

    Prefs::SetStore(nullptr);
    EXPECT_NE(&Prefs::Store(), &mine);
    // The internal store kept its value while the other was in use.
    EXPECT_EQ(Prefs::GetInt("PrefsTest.internal"), 1);
    Prefs::DeleteKey("PrefsTest.internal");
}

TEST(Prefs, TypedKeysReadTheirOwnDefault) {
    MemoryPreferencesStore mine;
    Prefs::SetStore(&mine);
    const PrefKey<std::int32_t> level{"Level", 1};
    const PrefKey<bool> ads{"Ads", true};
    const PrefKey<std::string> text{"Text", "none"};
    const PrefKey<float> volume{"Volume", 0.5f};
    EXPECT_EQ(Prefs::GetInt(level), 1);
    EXPECT_TRUE(Prefs::GetBool(ads));
    EXPECT_EQ(Prefs::Get(text), "none");
    EXPECT_EQ(Prefs::GetFloat(volume), 0.5f);
    EXPECT_EQ(Prefs::GetInt(level.name, 0), 0) << "a plain key still takes the caller's default";

    Prefs::Set(level, 3);
    Prefs::Set(ads, false);
    Prefs::Set(text, "some");
    Prefs::Set(volume, 0.25f);
    EXPECT_EQ(mine.GetInt("Level", 0), 3);
    // A bool is stored as an integer, so false reads back as 0 and not as the default -1.
    EXPECT_EQ(mine.GetInt("Ads", -1), 0);
    EXPECT_EQ(Prefs::Get(text), "some");
    EXPECT_EQ(Prefs::Get(volume), 0.25f);
    EXPECT_FALSE(Prefs::Get(ads));
    EXPECT_TRUE(Prefs::FlushAndWait(std::chrono::milliseconds(10)));
    Prefs::SetStore(nullptr);
}

}  // namespace
}  // namespace engine
