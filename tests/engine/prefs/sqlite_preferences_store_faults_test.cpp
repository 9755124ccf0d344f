// The store against what a device does to its files: read-only files and folders, another
// process holding the write lock, a full disk, and many threads at once.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/prefs/sqlite_preferences_store.h"

#include "file_permissions.h"
#include "full_disk_vfs.h"
#include "prefs_test_support.h"
#include "temp_dir.h"
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::RawQuery;
using testing::ReadFile;
using testing::WarningWatch;

/// Short pauses, so that a test waits little for the writer's retries.
SqlitePreferencesStore::Options Quick() {
    SqlitePreferencesStore::Options o;
    // Bounds how long the destructor waits for unsaved changes.
    o.closeWait = 200ms;
    o.retryMin = 5ms;
    o.retryMax = 40ms;
    return o;
}

/// Saved progress: level 11, best score 25,920; `leaveJournal` quits as a kill would, with the
/// last commit still in the -wal file beside the database.
void SaveProgress(const std::string& path, bool leaveJournal) {
    // The store is destroyed on return, so it closes normally with both values saved.
    if (!leaveJournal) {
        SqlitePreferencesStore store(path);
        store.SetInt("Level.", 11);
        store.SetInt("BestScore", 25920);
        return;
    }
    // The child opens the store itself and leaves through _exit, which skips destructors. The
    // database is never closed, so SQLite does not fold the -wal file back in.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SqlitePreferencesStore store(path);
        store.SetInt("Level.", 11);
        store.SetInt("BestScore", 25920);
        // Waiting first makes sure the values are committed; the exit code carries the result to
        // the parent.
        _exit(store.FlushAndWait(std::chrono::seconds(10)) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(path + "-wal"));
}

// Counts the files whose names mark them as a damaged database put aside.
int CountCorruptCopies(const std::string& folder) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        n += entry.path().filename().string().find(".corrupt-") != std::string::npos;
    return n;
}

struct ReadOnlyCase {
    const char* name;
    bool folderReadOnly;  // else the file alone
    bool leaveJournal;
};

TEST(SqlitePreferencesStoreReadOnly, IsReadPlayedOnAndKeptWithOneWarning) {
    const ReadOnlyCase cases[] = {
        {"read-only file", false, false},
        {"read-only file, journal left by a kill", false, true},
        {"read-only folder", true, false},
        {"read-only folder and files, journal left by a kill", true, true},
    };
    for (const ReadOnlyCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir dir;
        const std::string path = dir.File("prefs.db");
        SaveProgress(path, c.leaveJournal);
        // Taken before the store under test opens the file, to show later that not a byte changed.
        const std::string bytes = ReadFile(path);

        // Must come before the store is made, since only threads started after it inherit the
        // reduced rights.
        testing::FilePermissionsApply permissions;
        if (!permissions.Ok()) GTEST_SKIP() << "file permissions cannot be made to apply";
        std::vector<std::string> locked = {path};
        if (c.folderReadOnly) {
            // The side files exist only in the journal case, as a normal close removes them.
            for (const char* suffix : {"-wal", "-shm"})
                if (fs::exists(path + suffix)) locked.push_back(path + suffix);
        }
        for (const auto& file : locked)
            chmod(file.c_str(), 0444);
        // A read-only folder also stops SQLite from creating new files beside the database.
        if (c.folderReadOnly) chmod(dir.path.c_str(), 0555);

        {
            WarningWatch watch;
            SqlitePreferencesStore store(path, Quick());
            EXPECT_TRUE(store.IsReadOnly());
            EXPECT_FALSE(store.IsPersistent());
            // A file that cannot be written is not taken for a damaged one, so it is not moved.
            EXPECT_TRUE(store.MovedAsidePath().empty());
            EXPECT_EQ(store.GetInt("Level.", 0), 11);
            EXPECT_EQ(store.GetInt("BestScore", 0), 25920);
            ASSERT_EQ(watch.lines.size(), 1u);
            EXPECT_NE(watch.lines[0].find(path), std::string::npos) << watch.lines[0];
            EXPECT_NE(watch.lines[0].find("cannot be saved"), std::string::npos) << watch.lines[0];

            store.SetInt("Level.", 12);  // the session plays on
            EXPECT_EQ(store.GetInt("Level.", 0), 12);
            EXPECT_TRUE(store.FlushAndWait(1s)) << "nothing that could be saved is waiting";
            EXPECT_EQ(watch.lines.size(), 1u) << "said once";
        }

        // Write access to the folder has to return before the temporary folder can be removed.
        chmod(dir.path.c_str(), 0700);
        for (const auto& file : locked)
            chmod(file.c_str(), 0644);
        // Compared inside EXPECT_TRUE so that a failure does not print the whole binary file.
        EXPECT_TRUE(ReadFile(path) == bytes) << "the file is kept as it was";
        EXPECT_EQ(CountCorruptCopies(dir.path), 0);
        // The 12 lived only in the session; a new store finds the saved 11.
        EXPECT_EQ(SqlitePreferencesStore(path).GetInt("Level.", 0), 11);
    }
}

TEST(SqlitePreferencesStoreLocked, WritesWaitOutALockHeldElsewhereAndLand) {
    testing::TempDir dir;
    const std::string path = dir.File("prefs.db");
    SaveProgress(path, false);

    // Another process writing: it holds the write lock from before the game opens the file.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, and the inserted row stays invisible to others
    // until COMMIT.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO prefs VALUES ('Other', 'int', 5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    WarningWatch watch;
    SqlitePreferencesStore store(path, Quick());
    ASSERT_TRUE(store.IsPersistent());
    // With a write-ahead log a reader is not blocked by another connection's writer; it sees the
    // last commit.
    EXPECT_EQ(store.GetInt("Level.", 0), 11) << "read under the lock";
    for (int i = 0; i < 5; ++i)
        store.SetInt("Write." + std::to_string(i), i);
    store.SetInt("Level.", 12);
    EXPECT_EQ(store.GetInt("Level.", 0), 12) << "reads see queued writes";
    EXPECT_EQ(store.GetInt("Write.4", -1), 4);

    // The retry pauses are 5 to 40 ms, so there is time for repeated attempts in 300 ms, yet only
    // one warning may come of them.
    EXPECT_FALSE(store.FlushAndWait(300ms)) << "the lock is still held";
    ASSERT_EQ(watch.lines.size(), 1u);
    EXPECT_NE(watch.lines[0].find("could not save"), std::string::npos) << watch.lines[0];
    // A separate connection sees only committed data, so the file still has 11 while the store
    // already answers 12.
    EXPECT_EQ(RawQuery(path, "SELECT value FROM prefs WHERE key = 'Level.'"), "11");

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Nothing is written again here: the queued changes land by themselves once the lock is gone.
    EXPECT_TRUE(store.FlushAndWait(10s));
    EXPECT_EQ(RawQuery(path, "SELECT value FROM prefs WHERE key = 'Level.'"), "12");
    EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM prefs WHERE key LIKE 'Write.%'"), "5");
    EXPECT_EQ(RawQuery(path, "SELECT value FROM prefs WHERE key = 'Other'"), "5")
        << "the other process's commit stays";
    EXPECT_EQ(watch.lines.size(), 1u) << "the recovery is no warning";
}

TEST(SqlitePreferencesStoreLocked, ClosingUnderTheLockWaitsBoundedAndSaysWhatWasLost) {
    testing::TempDir dir;
    const std::string path = dir.File("prefs.db");
    SaveProgress(path, false);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    WarningWatch watch;
    {
        // The other connection keeps its lock past the end of this block, so the destructor cannot
        // save and gives up after closeWait, 200 ms.
        SqlitePreferencesStore store(path, Quick());
        store.SetInt("Level.", 12);
        store.SetInt("Money", 7);
    }  // returns once its wait is over
    ASSERT_EQ(watch.lines.size(), 2u);
    // The closing line counts what was dropped: "Level." and "Money" make 2.
    EXPECT_NE(watch.lines[1].find("2 changes could not be saved"), std::string::npos)
        << watch.lines[1];
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(SqlitePreferencesStore(path).GetInt("Level.", 0), 11);
}

TEST(SqlitePreferencesStoreFullDisk, FailedWritesAreRetriedOnceThereIsRoomAgain) {
    testing::TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        // Declared before the store, so the store opens through it and is closed before it is
        // unregistered.
        testing::FullDiskVfs disk;
        WarningWatch watch;
        SqlitePreferencesStore store(path, Quick());
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("Level.", 9);
        store.SetInt("BestScore", 12576);
        ASSERT_TRUE(store.FlushAndWait(10s));

        disk.Fill(true);
        store.SetInt("Level.", 10);
        // Two writes to one key while the disk is full; the later one, 12, must be what is finally
        // saved.
        store.SetInt("Level.", 12);
        store.SetInt("BestScore", 25920);
        EXPECT_FALSE(store.FlushAndWait(200ms));
        ASSERT_EQ(watch.lines.size(), 1u);
        EXPECT_NE(watch.lines[0].find("could not save"), std::string::npos) << watch.lines[0];
        EXPECT_EQ(store.GetInt("Level.", 0), 12);

        disk.Fill(false);
        // The changes refused earlier are still queued, so making room is enough to get them
        // saved.
        EXPECT_TRUE(store.FlushAndWait(10s));
        store.SetInt("Money", 5);
        EXPECT_TRUE(store.FlushAndWait(10s)) << "and so do later writes";
        EXPECT_EQ(watch.lines.size(), 1u);
    }
    // Opened after the block, through the ordinary file system, so the values come from the real
    // file.
    SqlitePreferencesStore reopened(path);
    EXPECT_EQ(reopened.GetInt("Level.", 0), 12);
    EXPECT_EQ(reopened.GetInt("BestScore", 0), 25920);
    EXPECT_EQ(reopened.GetInt("Money", 0), 5);
}

TEST(SqlitePreferencesStoreThreads, WritersOnSeveralThreadsLoseNothing) {
    testing::TempDir dir;
    const std::string path = dir.File("prefs.db");
    constexpr int kThreads = 4;
    constexpr int kWrites = 300;
    {
        SqlitePreferencesStore store(path);
        std::vector<std::thread> threads;
        // Each thread counts in its own element and the vector keeps its size, so no lock is
        // needed.
        std::vector<int> misread(kThreads, 0);
        for (int t = 0; t < kThreads; ++t) {
            // t is copied because the loop variable changes while the threads run.
            threads.emplace_back([&, t] {
                for (int i = 0; i < kWrites; ++i) {
                    const std::string key = "T" + std::to_string(t) + "." + std::to_string(i);
                    store.SetInt(key, i);
                    store.SetString("Last." + std::to_string(t), key);
                    if (store.GetInt(key, -1) != i) ++misread[t];
                    // Deletes at 0, 50 and so on up to 250. The last pass is 299, so each "Last."
                    // key is written again after its final delete and must survive.
                    if (i % 50 == 0) store.DeleteKey("Last." + std::to_string(t));
                }
            });
        }
        for (int i = 0; i < 200; ++i) {
            store.Flush();  // the frame loop's call, meanwhile
            std::this_thread::sleep_for(100us);
        }
        for (auto& thread : threads)
            thread.join();
        EXPECT_EQ(misread, std::vector<int>(kThreads, 0));
        EXPECT_TRUE(store.FlushAndWait(10s));
        // After a successful wait, each change that was queued has also been counted as saved.
        EXPECT_EQ(store.QueuedChanges(), store.SavedChanges());
    }
    SqlitePreferencesStore reopened(path);
    // Each thread leaves 300 numbered keys and one "Last." key: 4 * 301 = 1204.
    EXPECT_EQ(reopened.All().size(), static_cast<std::size_t>(kThreads * (kWrites + 1)));
    EXPECT_EQ(reopened.GetString("Last.2", ""), "T2." + std::to_string(kWrites - 1));
}

}  // namespace
}  // namespace engine
