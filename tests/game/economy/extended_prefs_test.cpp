/*
 * Checks that saving and reading preferences keeps each value's type, with the overload chosen by
 * the argument or the default. Values are saved through the wrapper and inspected in the raw
 * in-memory store, then read back through the wrapper. Compile-time checks pin the return types,
 * and a table covers how a stored integer reads as a bool.
 */
#include <optional>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "game/economy/extended_prefs.h"

namespace game {
namespace {

struct ExtendedPrefsTest : ::testing::Test {
    engine::MemoryPreferencesStore store;
    // The active store is a global pointer to this fixture's member, so TearDown must clear it
    // before the member is destroyed.
    void SetUp() override { engine::Prefs::SetStore(&store); }
    void TearDown() override { engine::Prefs::SetStore(nullptr); }
};

// A literal must not decay to bool.
static_assert(std::is_same_v<decltype(ExtendedPrefs::Get("k", "x")), std::string>);
static_assert(std::is_same_v<decltype(ExtendedPrefs::Get("k", true)), bool>);
static_assert(std::is_same_v<decltype(ExtendedPrefs::Get("k", 1)), std::int32_t>);
static_assert(std::is_same_v<decltype(ExtendedPrefs::Get("k", 1.0f)), float>);

TEST_F(ExtendedPrefsTest, EachOverloadStoresItsOwnType) {
    ExtendedPrefs::Save("int", 5);
    ExtendedPrefs::Save("literal", "text");
    ExtendedPrefs::Save("string", std::string("more"));
    ExtendedPrefs::Save("float", 1.5f);
    ExtendedPrefs::Save("yes", true);
    ExtendedPrefs::Save("no", false);
    // The cast gives the null pointer the type of a string literal argument, so it takes the same
    // overload. It must be stored as an empty string.
    ExtendedPrefs::Save("null", static_cast<const char*>(nullptr));

    EXPECT_EQ(store.GetInt("int", -1), 5);
    EXPECT_EQ(store.GetString("literal", ""), "text");
    EXPECT_EQ(store.GetInt("literal", -1), -1);  // not saved as a bool
    EXPECT_EQ(store.GetString("string", ""), "more");
    EXPECT_EQ(store.GetFloat("float", 0), 1.5f);
    EXPECT_EQ(store.GetInt("yes", -1), 1);
    EXPECT_EQ(store.GetInt("no", -1), 0);
    EXPECT_EQ(store.GetString("null", "x"), "");

    // The defaults from here to the bool checks differ from the stored values, so falling back to
    // a default by mistake would fail the test.
    EXPECT_EQ(ExtendedPrefs::Get("int", 0), 5);
    EXPECT_EQ(ExtendedPrefs::Get("literal", "fallback"), "text");
    EXPECT_EQ(ExtendedPrefs::Get("string", std::string()), "more");
    EXPECT_EQ(ExtendedPrefs::Get("float", 0.0f), 1.5f);
    EXPECT_TRUE(ExtendedPrefs::Get("yes", false));
    EXPECT_FALSE(ExtendedPrefs::Get("no", true));

    EXPECT_EQ(ExtendedPrefs::Get("absent", 7), 7);
    EXPECT_EQ(ExtendedPrefs::Get("absent", "fallback"), "fallback");
    EXPECT_EQ(ExtendedPrefs::Get("absent", 2.5f), 2.5f);
}

TEST_F(ExtendedPrefsTest, BoolIsTrueOnlyWhenTheStoredIntIsOne) {
    struct Case {
        std::optional<std::int32_t> stored;
        bool defaultValue;
        bool expected;
    };
    // The default counts only when nothing is stored. A stored 2 reads as false even with a
    // default of true, because the value is compared with 1 rather than tested for being nonzero.
    const Case cases[] = {
        {std::nullopt, false, false},
        {std::nullopt, true, true},
        {0, true, false},
        {1, false, true},
        {2, true, false},
        {2, false, false},
        {-1, true, false},
    };
    for (const Case& c : cases) {
        // Clearing first makes the cases independent, so an empty optional really means an absent
        // key.
        store.DeleteAll();
        if (c.stored) store.SetInt("flag", *c.stored);
        EXPECT_EQ(ExtendedPrefs::Get("flag", c.defaultValue), c.expected)
            << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing") << ", default "
            << c.defaultValue;
    }
}

}  // namespace
}  // namespace game
