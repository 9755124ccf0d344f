// The store contract, run against every store.
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/prefs/sqlite_preferences_store.h"

#include "temp_dir.h"

namespace engine {
namespace {

using namespace std::string_literals;

struct MemoryStoreMaker {
    std::unique_ptr<PreferencesStore> Make() { return std::make_unique<MemoryPreferencesStore>(); }
};

struct SqliteStoreMaker {
    // Owns the folder of the database file, so it must outlive the store that Make() returns.
    testing::TempDir dir;
    std::unique_ptr<PreferencesStore> Make() {
        return std::make_unique<SqlitePreferencesStore>(dir.File("prefs.db"));
    }
};

template <class Maker>
struct PreferencesStoreContract : ::testing::Test {
    // Declared before the store: the store is made from it, and is destroyed first, which closes
    // the database before its folder goes.
    Maker maker;
    std::unique_ptr<PreferencesStore> store = maker.Make();
};

using Stores = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
// Each test below runs once per maker, with a new empty store each time. The fixture is a
// template, so tests reach its members through this->.
TYPED_TEST_SUITE(PreferencesStoreContract, Stores);

TYPED_TEST(PreferencesStoreContract, AbsentKeysReadTheCallersDefault) {
    PreferencesStore& s = *this->store;
    EXPECT_EQ(s.GetInt("missing", 7), 7);
    // A second default for the same key shows that the first read did not store the 7.
    EXPECT_EQ(s.GetInt("missing", -1), -1);
    EXPECT_EQ(s.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(s.HasKey("missing"));
    EXPECT_TRUE(s.All().empty());
}

TYPED_TEST(PreferencesStoreContract, EachTypeRoundTrips) {
    PreferencesStore& s = *this->store;
    const std::int32_t ints[] = {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    for (std::int32_t v : ints) {
        s.SetInt("int", v);
        // The default 12345 is not among the values, so a lost write cannot pass for a good one.
        EXPECT_EQ(s.GetInt("int", 12345), v);
    }

    const float floats[] = {0.1f,
                            -0.0f,
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (float v : floats) {
        s.SetFloat("float", v);
        float back = s.GetFloat("float", 99.0f);
        // Bits are compared because == would accept 0.0 for -0.0 and would reject NaN against
        // itself. NaN is a hard case for SQLite, which turns a bound NaN into NULL.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(v)) << v;
    }

    // The s suffix keeps the text after the zero byte: "with\0nul"s has 8 characters, and a store
    // that stopped at the zero would return "with".
    const std::string strings[] = {"",
                                   "plain",
                                   "ünïcødé 漢字 🙂",
                                   "with\0nul"s,
                                   std::string(100000, 'x'),
                                   "{\"json\": [1, 2]}"};
    for (const std::string& v : strings) {
        s.SetString("string", v);
        EXPECT_EQ(s.GetString("string", "default"), v);
    }
    EXPECT_TRUE(s.HasKey("string"));  // an empty string is a value, not an absence
    s.SetString("empty", "");
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "default"), "");
}

TYPED_TEST(PreferencesStoreContract, WritingAnotherTypeReplacesTheValue) {
    PreferencesStore& s = *this->store;
    s.SetInt("k", 5);
    s.SetString("k", "five");
    // A key has one value of one type. Once "five" replaces 5, the integer read finds no integer
    // and returns its default.
    EXPECT_EQ(s.GetInt("k", -1), -1);
    EXPECT_EQ(s.GetString("k", ""), "five");
    s.SetFloat("k", 5.5f);
    EXPECT_EQ(s.GetString("k", "none"), "none");
    EXPECT_EQ(s.GetFloat("k", 0), 5.5f);
    s.SetInt("k", 6);
    EXPECT_EQ(s.GetFloat("k", -1), -1);
    // Four writes under three types leave one entry, the last.
    ASSERT_EQ(s.All().size(), 1u);
    EXPECT_EQ(s.All()[0].second, PrefValue(std::int32_t{6}));
}

TYPED_TEST(PreferencesStoreContract, HasKeyDeleteKeyDeleteAll) {
    PreferencesStore& s = *this->store;
    s.SetInt("a", 1);
    s.SetFloat("b", 2);
    s.SetString("c", "3");
    EXPECT_TRUE(s.HasKey("a") && s.HasKey("b") && s.HasKey("c"));

    s.DeleteKey("b");
    // Deleting a key that does not exist changes nothing; the count below drops from 3 to 2 for
    // "b" alone.
    s.DeleteKey("never-there");
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_EQ(s.GetFloat("b", -1), -1);
    EXPECT_EQ(s.All().size(), 2u);

    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("a") || s.HasKey("c"));
    EXPECT_TRUE(s.All().empty());
    s.SetInt("a", 4);  // still usable afterwards
    EXPECT_EQ(s.GetInt("a", 0), 4);
}

TYPED_TEST(PreferencesStoreContract, KeysAreStoredLiterally) {
    PreferencesStore& s = *this->store;
    const std::vector<std::string> keys = {"it's",
                                           "\"quoted\"",
                                           "'; DROP TABLE prefs; --",
                                           "x' OR '1'='1",
                                           "Robert'); DELETE FROM prefs;--",
                                           "ключ",
                                           "键🙂",
                                           "",
                                           "a",
                                           "a\0b"s,
                                           "%s%n%d",
                                           " spaced ",
                                           "Tutorial.Boost.-2Apply",
                                           "12",
                                           "?1"};
    // All keys are written before any is read, so two keys that fell together would show. If
    // "a\0b" were cut at its zero byte, it would overwrite "a", which would then read 9 instead of
    // 8.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        s.SetInt(keys[i], static_cast<std::int32_t>(i));
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(s.GetInt(keys[i], -1), static_cast<std::int32_t>(i)) << keys[i];
    }
    auto all = s.All();
    ASSERT_EQ(all.size(), keys.size());
    // Removes exactly one of the 15 keys and leaves "a\0b", which begins with the same letter.
    s.DeleteKey("a");
    EXPECT_TRUE(s.HasKey("a\0b"s));
    EXPECT_EQ(s.All().size(), keys.size() - 1);
}

TYPED_TEST(PreferencesStoreContract, AllListsEveryKeySortedByKey) {
    PreferencesStore& s = *this->store;
    s.SetString("b", "two");
    s.SetInt("c", 3);
    s.SetFloat("a", 1.5f);
    s.SetInt("B", 0);
    // Order goes by byte value, so "B" (0x42) comes before "a" (0x61), whatever the order of
    // writing.
    std::vector<std::pair<std::string, PrefValue>> expected = {
        {"B", std::int32_t{0}}, {"a", 1.5f}, {"b", "two"s}, {"c", std::int32_t{3}}};
    EXPECT_EQ(s.All(), expected);
}

}  // namespace
}  // namespace engine
