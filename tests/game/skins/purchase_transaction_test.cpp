// A purchase writes the coins, the unlock flag and the worn skin together: the preferences
// file takes all of them in one commit, never the coins alone.
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/prefs/prefs_transaction.h"
#include "engine/prefs/sqlite_preferences_store.h"

#include "tests/support/sqlite_query.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

using namespace std::chrono_literals;

std::string Stored(const std::string& db, const std::string& key) {
    std::string sql = "SELECT value FROM prefs WHERE key = '" + key + "'";
    return support::QueryText(db, sql.c_str());
}

TEST(PurchaseTransactionTest, TheFileTakesATransactionsWritesOnlyTogether) {
    support::TempDir dir("mergeline-transaction");
    const std::string db = dir.File("prefs.db");
    engine::SqlitePreferencesStore store(db);
    engine::Prefs::SetStore(&store);
    store.SetInt("Money", 500);
    ASSERT_TRUE(store.FlushAndWait(2000ms));
    {
        engine::PrefsTransaction purchase;
        engine::Prefs::SetInt("Money", 400);
        EXPECT_EQ(engine::Prefs::GetInt("Money"), 400) << "reads see the write at once";
        // Long past the writer's gathering delay, and asked to save: it still waits.
        store.Flush();
        std::this_thread::sleep_for(80ms);
        EXPECT_EQ(Stored(db, "Money"), "500") << "the coins went without the skin";
        {
            engine::PrefsTransaction nested;
            engine::Prefs::SetInt("7", 1);
        }
        std::this_thread::sleep_for(40ms);
        EXPECT_EQ(Stored(db, "7"), "<no row>") << "an inner end is not the end";
        engine::Prefs::SetInt("CurrentSkin", 7);
    }
    ASSERT_TRUE(store.FlushAndWait(2000ms));
    EXPECT_EQ(Stored(db, "Money"), "400");
    EXPECT_EQ(Stored(db, "7"), "1");
    EXPECT_EQ(Stored(db, "CurrentSkin"), "7");
    engine::Prefs::SetStore(nullptr);
}

TEST(PurchaseTransactionTest, WritesOutsideATransactionStillLandByThemselves) {
    support::TempDir dir("mergeline-transaction");
    const std::string db = dir.File("prefs.db");
    engine::SqlitePreferencesStore store(db);
    store.EndTransaction();  // an end without a beginning changes nothing
    store.SetInt("Level.", 3);
    for (int i = 0; i < 100 && Stored(db, "Level.") != "3"; ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(Stored(db, "Level."), "3");
}

}  // namespace
}  // namespace game
