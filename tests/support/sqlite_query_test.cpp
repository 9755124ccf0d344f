// The shared helpers that tests lean on: a wrong answer here would hide a fault elsewhere.
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/support/sqlite_query.h"
#include "tests/support/temp_dir.h"

namespace support {
namespace {

// Walks the query helpers through a missing file, a found value, a missing row and a NULL column,
// then checks that the temporary folder is gone. The inner block matters: TempDir's destructor
// runs at its end, so the last check sees the folder after removal, through the path saved in
// gone.
TEST(SupportTest, QueriesReadAStoreAndSayPlainlyWhenThereIsNothing) {
    std::filesystem::path gone;
    {
        TempDir temp("mergeline-support");
        ASSERT_TRUE(std::filesystem::is_directory(temp.Path()));
        gone = temp.Path();
        const std::string db = temp.File("prefs.db");
        EXPECT_EQ(QueryText(db, "SELECT 1"), "<cannot open>") << "nothing is created";

        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(handle,
                               "CREATE TABLE prefs (key TEXT, value TEXT);"
                               "INSERT INTO prefs VALUES ('PlayerLevel', '3'), ('Coins', NULL);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // The writing connection is closed before the helpers open their own on the same file.
        sqlite3_close(handle);

        EXPECT_EQ(QueryText(db, "SELECT value FROM prefs WHERE key = 'PlayerLevel'"), "3");
        EXPECT_EQ(QueryText(db, "SELECT value FROM prefs WHERE key = 'Missing'"), "<no row>");
        // Coins holds NULL, which reads back as empty text rather than dropping the row.
        EXPECT_EQ(QueryPairs(db, "SELECT key, value FROM prefs"),
                  (std::map<std::string, std::string>{{"Coins", ""}, {"PlayerLevel", "3"}}));
    }
    EXPECT_FALSE(std::filesystem::exists(gone)) << "the folder goes with its test";
}

}  // namespace
}  // namespace support
