// Runs the real binary against preference files a device can leave it: read-only, in a
// read-only folder, locked by another process, and killed with -9 in the middle of play.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "tests/support/binary_runner.h"
#include "tests/support/sqlite_query.h"
#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// Every row of the file as key -> value text; empty when it cannot be read.
std::map<std::string, std::string> Rows(const fs::path& db) {
    return support::QueryPairs(db.string(), "SELECT key, value FROM prefs");
}

std::string Query(const fs::path& db, const char* sql) {
    return support::QueryText(db.string(), sql);
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

/// Root reads and writes any file: set that aside so that file permissions apply to the
/// process about to exec (dropped from the bounding set, root's rights are not given back).
bool LetPermissionsApply() {
    if (geteuid() != 0) return true;
    return prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) == 0 &&
           prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) == 0;
}

/// Another process in the middle of writing the file: it holds the write lock while alive.
class WriteLock {
public:
    explicit WriteLock(const fs::path& db) {
        if (sqlite3_open(db.c_str(), &handle) == SQLITE_OK) {
            held = sqlite3_exec(handle,
                                "BEGIN IMMEDIATE; "
                                "INSERT OR REPLACE INTO prefs VALUES ('Other.Process', 'int', 1)",
                                nullptr, nullptr, nullptr) == SQLITE_OK;
        }
    }
    ~WriteLock() {
        Release();
        sqlite3_close(handle);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    bool Held() const { return held; }
    void Release() {
        if (held) sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        held = false;
    }

private:
    sqlite3* handle = nullptr;
    bool held = false;
};

class StoreEndToEndTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        char tmpl[] = "/tmp/mergeline-store-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fs::create_directories(DataDir());
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(DataDir(), fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }

    fs::path DataDir() const { return dir / "data"; }
    fs::path Db() const { return DataDir() / "prefs.db"; }
    fs::path ErrFile() const { return dir / "stderr.txt"; }

    void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

    /// Starts the game headless on the data folder; `permissions` makes file permissions apply
    /// even to root.
    pid_t Spawn(std::vector<std::string> args, bool permissions = false) {
        std::vector<std::string> all = {"--headless", "--data-dir", DataDir().string(), "--seed",
                                        "1"};
        all.insert(all.end(), args.begin(), args.end());
        support::RunOptions options;
        options.stderrFile = ErrFile().string();
        if (permissions) options.beforeExec = LetPermissionsApply;
        return support::SpawnBinary(all, options);
    }

    int Wait(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    /// Runs a script for `frames` and returns the dump (null when the run failed).
    nlohmann::json Play(const std::string& script, int frames, bool permissions = false,
                        std::vector<std::string> extra = {}) {
        WriteFile(dir / "play.txt", script);
        const fs::path dump = dir / "play.json";
        std::error_code ec;
        fs::remove(dump, ec);
        std::vector<std::string> args = {"--frames", std::to_string(frames),
                                         "--script", (dir / "play.txt").string(),
                                         "--dump",   dump.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        int code = Wait(Spawn(args, permissions));
        if (code == 126) return nlohmann::json();
        EXPECT_EQ(code, 0) << ReadText(ErrFile());
        if (code != 0) return nlohmann::json();
        std::ifstream in(dump);
        return nlohmann::json::parse(in);
    }

    /// Progress saved by an earlier session: level index 3, best score 25,920.
    void SaveProgress() {
        nlohmann::json d = Play("1 set Level. 3\n1 set BestScore 25920\n", 5);
        ASSERT_EQ(d["preferences"]["Level."], 3);
        // No look at the file here: a reader would leave journal files beside it.
    }

    int CorruptCopies() {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(DataDir()))
            n += entry.path().filename().string().find(".corrupt-") != std::string::npos;
        return n;
    }

    /// Waits (up to 30 s) for `done`, checking every 20 ms.
    template <class F>
    bool WaitFor(F done) {
        for (int i = 0; i < 1500; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(20ms);
        }
        return done();
    }

    static std::string EveryFrameWrites(const std::string& key, int frames) {
        std::ostringstream script;
        script << "1 tap Play Button\n";
        for (int f = 1; f <= frames; ++f)
            script << f << " set " << key << " " << f << "\n";
        return script.str();
    }
};

TEST_F(StoreEndToEndTest, ReadOnlyPrefsKeepsTheLevelAndPlaysOn) {
    SaveProgress();
    const std::string bytes = ReadText(Db());
    fs::permissions(Db(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // Level 3 shows boosts: their explanations were seen when the progress was made.
    nlohmann::json d = Play(
        "0 set Tutorial.Boost.-2Apply 1\n0 set Tutorial.Boost.0Apply 1\n"
        "0 set Tutorial.Boost.-1Apply 1\n0 set Tutorial.Boost.1Apply 1\n"
        "1 tap Play Button\n5 set Money 40\n",
        400, true);
    if (d.is_null()) GTEST_SKIP() << "file permissions cannot be made to apply";
    EXPECT_EQ(d["level"], 3) << "the saved level, not a fresh start";
    EXPECT_EQ(d["bestScore"], 25920);
    EXPECT_EQ(d["screen"], "game");
    EXPECT_FALSE(d["stopped"].get<bool>()) << "play goes on";
    EXPECT_GT(d["chain"].size(), 0u);
    EXPECT_EQ(d["preferences"]["Money"], 40) << "the session keeps what it could not save";

    const std::string err = ReadText(ErrFile());
    EXPECT_EQ(Count(err, "progress cannot be saved"), 1) << err;
    EXPECT_EQ(CorruptCopies(), 0);
    EXPECT_TRUE(ReadText(Db()) == bytes) << "the file is kept as it was";
}

TEST_F(StoreEndToEndTest, ReadOnlyFolderReadsTheFile) {
    SaveProgress();
    fs::permissions(DataDir(), fs::perms::owner_read | fs::perms::owner_exec);

    nlohmann::json d = Play("1 tap Play Button\n", 300, true);
    if (d.is_null()) GTEST_SKIP() << "file permissions cannot be made to apply";
    EXPECT_EQ(d["level"], 3);
    EXPECT_EQ(d["bestScore"], 25920);
    EXPECT_EQ(d["screen"], "game");
    const std::string err = ReadText(ErrFile());
    EXPECT_EQ(Count(err, "progress cannot be saved"), 1) << err;
    EXPECT_EQ(Count(err, "memory only"), 0) << err;
}

TEST_F(StoreEndToEndTest, LockedPrefsPlaysOnAndTheValuesLandOnceTheLockIsReleased) {
    SaveProgress();
    WriteLock lock(Db());
    ASSERT_TRUE(lock.Held());

    WriteFile(dir / "play.txt", "1 tap Play Button\n5 set Level. 4\n6 set Locked.Write 1\n");
    pid_t pid = Spawn({"--frames", "100000000", "--script", (dir / "play.txt").string()});
    // The writer tells once that it cannot save yet; the game meanwhile plays on.
    ASSERT_TRUE(WaitFor([&] { return Count(ReadText(ErrFile()), "could not save") > 0; }))
        << ReadText(ErrFile());
    EXPECT_EQ(Query(Db(), "SELECT value FROM prefs WHERE key = 'Level.'"), "3");

    lock.Release();
    bool landed = WaitFor(
        [&] { return Query(Db(), "SELECT value FROM prefs WHERE key = 'Locked.Write'") == "1"; });
    kill(pid, SIGKILL);
    Wait(pid);
    EXPECT_TRUE(landed) << ReadText(ErrFile());
    EXPECT_EQ(Query(Db(), "SELECT value FROM prefs WHERE key = 'Level.'"), "4");
    EXPECT_EQ(Query(Db(), "SELECT value FROM prefs WHERE key = 'Other.Process'"), "1");
    EXPECT_EQ(Query(Db(), "PRAGMA integrity_check"), "ok");
}

enum class StoreKind { Normal, Locked, ReadOnly };

/// Kills the game with -9 at a random moment of play, round after round, and checks that
/// nothing the store had committed is lost and that the file stays sound.
class StoreKillHarness : public StoreEndToEndTest {
protected:
    static int Rounds() {
        const char* env = std::getenv("MERGELINE_KILL_ROUNDS");
        return env ? std::max(1, std::atoi(env)) : 20;
    }

    void RunRounds(StoreKind kind) {
        SaveProgress();
        const bool readOnly = kind == StoreKind::ReadOnly;
        if (readOnly) fs::permissions(Db(), fs::perms::owner_read);
        const std::string readOnlyBytes = ReadText(Db());
        std::mt19937 random(7);
        std::map<std::string, std::string> before = Rows(Db());

        for (int round = 1; round <= Rounds(); ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            const std::string key = "Kill." + std::to_string(round);
            WriteFile(dir / "play.txt", EveryFrameWrites(key, 30000));
            std::unique_ptr<WriteLock> lock;
            if (kind == StoreKind::Locked) lock = std::make_unique<WriteLock>(Db());

            pid_t pid = Spawn(
                {"--frames", "100000000", "--autoplay", "--script", (dir / "play.txt").string()},
                readOnly);
            // Into play first (slow builds take a while to start), then a random moment.
            const std::string sql = "SELECT count(*) FROM prefs WHERE key = '" + key + "'";
            auto landed = [&] { return Query(Db(), sql.c_str()) == "1"; };
            auto said = [&](const char* what) {
                return [this, what] { return Count(ReadText(ErrFile()), what) > 0; };
            };
            if (kind == StoreKind::Normal) {
                EXPECT_TRUE(WaitFor(landed));
            } else if (kind == StoreKind::Locked) {
                // What queued under the lock lands once it is released.
                EXPECT_TRUE(WaitFor(said("could not save"))) << ReadText(ErrFile());
                lock->Release();
                EXPECT_TRUE(WaitFor(landed));
            } else {
                EXPECT_TRUE(WaitFor(said("cannot be saved"))) << ReadText(ErrFile());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % 200));
            kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 126) {
                GTEST_SKIP() << "file permissions cannot be made to apply";
            }
            ASSERT_TRUE(WIFSIGNALED(status)) << "killed in play: " << ReadText(ErrFile());
            lock.reset();

            ASSERT_EQ(Query(Db(), "PRAGMA integrity_check"), "ok");
            ASSERT_EQ(CorruptCopies(), 0);
            std::map<std::string, std::string> after = Rows(Db());
            if (readOnly) {
                ASSERT_TRUE(ReadText(Db()) == readOnlyBytes) << "a read-only file is kept";
                continue;
            }
            for (const auto& [k, v] : before) {
                auto it = after.find(k);
                ASSERT_NE(it, after.end()) << k << " was lost";
                if (k.rfind("Kill.", 0) == 0 || k == "Level." || k == "BestScore") {
                    EXPECT_GE(std::stoll(it->second), std::stoll(v)) << k << " went back";
                }
            }
            before = std::move(after);
        }

        // The next start reads what the file holds.
        if (readOnly) fs::permissions(Db(), fs::perms::owner_read | fs::perms::owner_write);
        nlohmann::json d = Play("", 3);
        for (const auto& [k, v] : Rows(Db())) {
            if (k.rfind("Kill.", 0) == 0) {
                EXPECT_EQ(d["preferences"][k].dump(), v) << k;
            }
        }
        EXPECT_EQ(d["level"].dump(), Query(Db(), "SELECT value FROM prefs WHERE key = 'Level.'"));
    }
};

TEST_F(StoreKillHarness, NormalStoreLosesNothingCommitted) {
    RunRounds(StoreKind::Normal);
}

TEST_F(StoreKillHarness, LockedStoreLosesNothingCommitted) {
    RunRounds(StoreKind::Locked);
}

TEST_F(StoreKillHarness, ReadOnlyStoreIsNeverChanged) {
    RunRounds(StoreKind::ReadOnly);
}

}  // namespace
