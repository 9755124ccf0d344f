/*
 * Checks that values written through SqlitePreferencesStore come back after a reopen or a SIGKILL,
 * and what the store does with a file it cannot use. A test declares its TempDir before its
 * stores, so the folder outlives them. Writing stores mostly sit in an inner scope, because
 * closing one saves its queue; raw SQL or a second store then reads the same path. The kill test
 * instead forks a writer and learns over a pipe which rounds were committed.
 */
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_preferences_store.h"

#include "prefs_test_support.h"
#include "temp_dir.h"
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::RawExec;
using testing::RawQuery;
using testing::ReadFile;
using testing::WarningWatch;
using testing::WriteFile;

TEST(SqlitePreferencesStore, ValuesSurviveReopen) {
    testing::TempDir dir;
    const std::string path = dir.File("prefs.db");
    std::vector<std::pair<std::string, PrefValue>> before;
    {
        SqlitePreferencesStore store(path);
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("Money", 250);
        store.SetInt("Money", 300);
        // Negative zero compares equal to zero, so the reopened value is checked by its sign bit
        // as well.
        store.SetFloat("volume", -0.0f);
        store.SetFloat("nan", std::nanf(""));
        store.SetString("TimerController.Timers", "[{\"id\":\"DisableAds\"}]");
        store.SetString("retyped", "text");
        store.SetInt("retyped", 9);
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        // The s suffix keeps the full length, so the NUL is part of key and value; plain literals
        // would be cut to "with" and "v".
        store.SetString("with\0nul"s, "v\0v"s);
        before = store.All();
    }  // closing saves what is still queued
    // WAL mode is recorded in the database file, so it still shows after the store has closed.
    EXPECT_EQ(RawQuery(path, "PRAGMA journal_mode"), "wal");

    SqlitePreferencesStore store(path);
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 0)));
    EXPECT_TRUE(std::signbit(store.GetFloat("volume", 1)));
    auto after = store.All();
    // NaN never equals itself: compare the rest.
    std::erase_if(before, [](auto& kv) { return kv.first == "nan"; });
    std::erase_if(after, [](auto& kv) { return kv.first == "nan"; });
    EXPECT_EQ(after, before);
    EXPECT_EQ(store.GetInt("Money", 0), 300);
    EXPECT_EQ(store.GetInt("retyped", 0), 9);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetString("with\0nul"s, ""), "v\0v"s);

    store.DeleteAll();
    // This store is still open when the last line reads the same file, so no close has saved the
    // deletion; the wait has to.
    EXPECT_TRUE(store.FlushAndWait(std::chrono::seconds(10)));
    SqlitePreferencesStore again(dir.File("other.db"));  // a second file is independent
    again.SetInt("x", 1);
    EXPECT_TRUE(SqlitePreferencesStore(path).All().empty());
}

TEST(SqlitePreferencesStore, AHandEditedIntegerOutOfRangeIsClamped) {
    testing::TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        SqlitePreferencesStore store(path);
        store.SetInt("Money", 1);
        store.SetInt("Debt", 1);
        store.SetInt("Level.", 7);
    }
    // The store is closed by now, so both rows exist. An UPDATE that matched no row would leave
    // the clamping untested.
    RawExec(path,
            "UPDATE prefs SET value = 99999999999 WHERE key = 'Money';"
            "UPDATE prefs SET value = -99999999999 WHERE key = 'Debt';");
    WarningWatch watch;
    SqlitePreferencesStore store(path);
    EXPECT_EQ(store.GetInt("Money", 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.GetInt("Debt", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("Level.", 0), 7);
    EXPECT_TRUE(watch.lines.empty());
}

/// A file SQLite reports as corrupt, or one that is not ours, is kept aside byte for byte and a
/// fresh database takes its place.
void ExpectMovedAside(const std::function<void(const std::string& path)>& make) {
    testing::TempDir dir;
    const std::string path = dir.File("prefs.db");
    make(path);
    // Read before the store opens, because opening is what moves the file.
    const std::string original = ReadFile(path);

    WarningWatch watch;
    {
        SqlitePreferencesStore store(path);
        ASSERT_TRUE(store.IsPersistent());
        ASSERT_EQ(watch.lines.size(), 1u);
        const std::string& moved = store.MovedAsidePath();
        EXPECT_EQ(moved.rfind(path + ".corrupt-", 0), 0u) << moved;
        EXPECT_NE(watch.lines[0].find(path), std::string::npos) << watch.lines[0];
        EXPECT_NE(watch.lines[0].find(moved), std::string::npos) << watch.lines[0];
        EXPECT_EQ(watch.lines[0].find('\n'), std::string::npos) << watch.lines[0];
        EXPECT_TRUE(ReadFile(moved) == original);  // kept, byte for byte

        EXPECT_TRUE(store.All().empty());
        store.SetInt("Level.", 4);
    }
    SqlitePreferencesStore reopened(path);
    EXPECT_EQ(reopened.GetInt("Level.", 0), 4);
    EXPECT_TRUE(reopened.MovedAsidePath().empty());
    // The watch spans both opens, so a count still at one shows that the reopen logged nothing.
    EXPECT_EQ(watch.lines.size(), 1u);
}

TEST(SqlitePreferencesStoreUnusable, GarbageIsMovedAside) {
    ExpectMovedAside([](const std::string& path) {
        WriteFile(path, std::string(8192, '\x5a') + "not a database at all");
    });
}

TEST(SqlitePreferencesStoreUnusable, ShortGarbageIsMovedAside) {
    ExpectMovedAside([](const std::string& path) { WriteFile(path, "junk"); });
}

TEST(SqlitePreferencesStoreUnusable, ForeignSchemaIsMovedAside) {
    ExpectMovedAside([](const std::string& path) {
        RawExec(path,
                "CREATE TABLE scores (name TEXT, points INTEGER);"
                "INSERT INTO scores VALUES ('a', 1);");
    });
}

// The table name fits, but the columns are k and v where the store has key and value.
TEST(SqlitePreferencesStoreUnusable, OldSchemaColumnsAreMovedAside) {
    ExpectMovedAside([](const std::string& path) {
        RawExec(path, "CREATE TABLE prefs (k TEXT PRIMARY KEY, v); PRAGMA user_version = 1;");
    });
}

TEST(SqlitePreferencesStoreUnusable, DamagedPageIsMovedAside) {
    ExpectMovedAside([](const std::string& path) {
        {
            SqlitePreferencesStore store(path);
            // About 80,000 bytes of values take the file well past the range overwritten below.
            // Closing the store first lets SQLite fold the WAL into the main file before the
            // damage.
            for (int i = 0; i < 400; ++i) {
                store.SetString("key." + std::to_string(i),
                                std::string(200, static_cast<char>('a' + i % 26)));
            }
        }
        // Overwrite the middle of the file: the header stays valid, the tree pages do not.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        // Damages offsets 4096 to 20479. Opening with both in and out does not truncate, and the
        // stream's destructor flushes the junk before the caller reads the file.
        f.seekp(4096);
        std::string junk(4096 * 4, '\xff');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    });
}

TEST(SqlitePreferencesStore, EmptyFileIsAFreshDatabaseWithoutWarning) {
    testing::TempDir dir;
    const std::string path = dir.File("prefs.db");
    WriteFile(path, "");
    WarningWatch watch;
    SqlitePreferencesStore store(path);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.MovedAsidePath().empty());
    EXPECT_TRUE(watch.lines.empty());
}

TEST(SqlitePreferencesStore, UncreatableFileFallsBackToMemory) {
    testing::TempDir dir;
    WriteFile(dir.File("not-a-folder"), "x");
    // A regular file stands where a folder is needed, so creating the database fails whatever the
    // user's permissions.
    const std::string path = dir.File("not-a-folder/prefs.db");
    WarningWatch watch;
    SqlitePreferencesStore store(path);
    EXPECT_FALSE(store.IsPersistent());
    ASSERT_EQ(watch.lines.size(), 1u);
    EXPECT_NE(watch.lines[0].find(path), std::string::npos) << watch.lines[0];

    store.SetInt("Money", 5);
    store.SetString("s", "t");
    EXPECT_EQ(store.GetInt("Money", 0), 5);
    EXPECT_EQ(store.All().size(), 2u);
    EXPECT_EQ(watch.lines.size(), 1u);  // writes in memory-only mode stay quiet
}

// Loops because a pipe may hand over fewer bytes than asked. At end of pipe or on an error it
// returns false and value may be partly overwritten, so callers copy it only after true.
bool ReadInt(int fd, std::int32_t& value) {
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        ssize_t n = read(fd, out + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

TEST(SqlitePreferencesStore, CommittedWritesSurviveKill9) {
    testing::TempDir dir;
    const std::string path = dir.File("prefs.db");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);

    // Forked before either process opens a store, so no SQLite connection crosses the fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        SqlitePreferencesStore store(path);
        // _exit skips destructors; a normal return would run the child's copy of TempDir and
        // delete the folder the parent still needs.
        if (!store.IsPersistent()) _exit(2);
        // Three changes a round, like a frame of play; a round is acknowledged once the
        // writer has committed all of it.
        std::int32_t committed = -1;
        for (std::int32_t i = 0; i < 10'000'000; ++i) {
            store.SetInt("n." + std::to_string(i), i);
            store.SetInt("last", i);
            store.SetString("text", "value " + std::to_string(i));
            store.Flush();
            // Index of the last fully saved round. With 7 saved changes, 7 / 3 - 1 is 1: rounds 0
            // and 1 are done and the seventh change belongs to round 2. With none saved it is -1
            // and nothing is acknowledged.
            auto rounds = static_cast<std::int32_t>(store.SavedChanges() / 3) - 1;
            for (; committed < rounds; ++committed) {
                std::int32_t round = committed + 1;
                if (write(fds[1], &round, sizeof round) != sizeof round) _exit(3);
            }
            usleep(200);
        }
        _exit(0);
    }
    // Otherwise the parent would itself hold a write end, and the reads after the kill would block
    // instead of meeting the end of the pipe.
    close(fds[1]);

    constexpr std::int32_t kEnough = 300;
    std::int32_t acked = -1;
    std::int32_t value;
    while (acked < kEnough && ReadInt(fds[0], value))
        acked = value;
    kill(child, SIGKILL);
    while (ReadInt(fds[0], value))
        acked = value;  // acknowledged before the kill landed
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    ASSERT_GE(acked, kEnough);

    EXPECT_EQ(RawQuery(path, "PRAGMA integrity_check"), "ok");

    WarningWatch watch;
    SqlitePreferencesStore store(path);
    EXPECT_TRUE(watch.lines.empty());
    EXPECT_TRUE(store.MovedAsidePath().empty());
    std::int32_t missing = 0;
    for (std::int32_t i = 0; i <= acked; ++i) {
        if (store.GetInt("n." + std::to_string(i), -1) != i) ++missing;
    }
    EXPECT_EQ(missing, 0);
    // The child may have committed rounds it had no time to acknowledge, so this value can be
    // ahead of acked but not behind.
    EXPECT_GE(store.GetInt("last", -1), acked);
    EXPECT_EQ(store.GetString("text", "").rfind("value ", 0), 0u);
}

}  // namespace
}  // namespace engine
