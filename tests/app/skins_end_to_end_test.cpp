// The skins through the real binary: the window opened from the start screen, its tabs, a
// random purchase that is worn at once and kept by the next start, and purchases killed with
// -9 at any moment, which never lose coins without the skin they paid for.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/binary_runner.h"
#include "tests/support/sqlite_query.h"
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class SkinsEndToEndTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        char tmpl[] = "/tmp/mergeline-skins-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fs::create_directories(DataDir());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path DataDir() const { return dir / "data"; }
    fs::path Db() const { return DataDir() / "prefs.db"; }

    std::vector<std::string> Args(const std::string& script, int frames) {
        std::ofstream(dir / "play.txt") << script;
        return {"--headless",
                "--data-dir",
                DataDir().string(),
                "--seed",
                "1",
                "--frames",
                std::to_string(frames),
                "--script",
                (dir / "play.txt").string()};
    }

    /// Runs `script` for `frames` and returns the dump.
    nlohmann::json Play(const std::string& script, int frames) {
        fs::path dump = dir / "play.json";
        std::error_code ec;
        fs::remove(dump, ec);
        std::vector<std::string> args = Args(script, frames);
        args.insert(args.end(), {"--dump", dump.string()});
        support::RunResult r = support::RunBinary(args, {.stderrFile = (dir / "err.txt").string()});
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        if (!fs::exists(dump)) return nlohmann::json::object();
        return nlohmann::json::parse(std::ifstream(dump));
    }

    static bool Has(const nlohmann::json& list, int id) {
        for (const auto& v : list)
            if (v.get<int>() == id) return true;
        return false;
    }
};

TEST_F(SkinsEndToEndTest, TabsAreScreensOfTheirOwnAndTheWindowHoldsPlay) {
    nlohmann::json d = Play("1 tap Skins Button\n2 tap Guns Tab\n", 200);
    EXPECT_EQ(d["screen"], "skins_guns");
    EXPECT_TRUE(d["stopped"].get<bool>());
    EXPECT_NE(d["windows"].dump().find("Skins Window"), std::string::npos) << d["windows"];
    EXPECT_NE(d["holds"].dump().find("Skins Window"), std::string::npos) << d["holds"];

    d = Play("1 tap Skins Button\n2 tap Guns Tab\n3 tap Balls Tab\n4 tap Skins Close Button\n",
             260);
    EXPECT_EQ(d["screen"], "startscreen");
    EXPECT_EQ(d["windows"].dump().find("Skins Window"), std::string::npos);
    EXPECT_EQ(d["holds"].dump().find("Skins Window"), std::string::npos);
}

TEST_F(SkinsEndToEndTest, ARandomPurchaseIsWornAtOnceAndKeptByTheNextStart) {
    nlohmann::json d = Play(
        "1 set Money 1000\n"
        "1 tap Skins Button\n"
        "2 tap Guns Tab\n"
        "3 tap Balls Tab\n"
        "4 tap Buy Random Button\n"
        "400 tap Skins Close Button\n"  // the frame hops for two seconds first
        "401 tap Play Button\n",
        800);
    EXPECT_EQ(d["screen"], "game");
    EXPECT_EQ(d["coins"], 900);
    int skin = d["skin"].get<int>();
    EXPECT_GE(skin, 1);
    EXPECT_LE(skin, 5) << "a skin of the page shown";
    EXPECT_TRUE(Has(d["ownedSkins"], 0));
    EXPECT_TRUE(Has(d["ownedSkins"], skin));
    EXPECT_TRUE(Has(d["ownedSkins"], 100)) << "the first launcher is always owned";
    EXPECT_EQ(d["gunSkin"], 100);
    EXPECT_EQ(d["ownedSkins"].size(), 3u);
    EXPECT_GT(d["chain"].size(), 0u) << "play went on in the new skin";

    nlohmann::json again = Play("", 5);
    EXPECT_EQ(again["coins"], 900);
    EXPECT_EQ(again["skin"], skin);
    EXPECT_EQ(again["ownedSkins"], d["ownedSkins"]);
    EXPECT_EQ(again["preferences"]["CurrentSkin"], skin);
}

// Kills the game with -9 at random moments of a run of purchases, round after round: the file
// always holds the coins and the skins they bought together.
class SkinsKillHarness : public SkinsEndToEndTest {
protected:
    static int Rounds() {
        const char* env = std::getenv("MERGELINE_KILL_ROUNDS");
        return env ? std::max(1, std::atoi(env)) : 20;
    }
    std::map<std::string, std::string> Rows() {
        return support::QueryPairs(Db().string(), "SELECT key, value FROM prefs");
    }
    static int Int(const std::map<std::string, std::string>& rows, const std::string& key,
                   int fallback) {
        auto it = rows.find(key);
        return it == rows.end() ? fallback : std::stoi(it->second);
    }
    static std::set<int> Owned(const std::map<std::string, std::string>& rows) {
        std::set<int> ids;
        for (const auto& [k, v] : rows)
            if (!k.empty() && k.find_first_not_of("0123456789") == std::string::npos && v == "1")
                ids.insert(std::stoi(k));
        return ids;
    }
    /// Coins the purchases from `before` owned skins of a kind to `after` cost.
    static int Spent(int before, int after) {
        int sum = 0;
        for (int n = before; n < after; ++n)
            sum += std::min(n * 100, 500);
        return sum;
    }
    /// A fresh wardrobe and purse at frame 0, then purchases on both pages and both tabs,
    /// spread over the run.
    static std::string Script(int round) {
        std::ostringstream s;
        s << "0 set Money 100000\n0 set CurrentSkin 0\n0 set CurrentGunSkin 100\n";
        for (int id = 1; id <= 11; ++id)
            s << "0 set " << id << " 0\n";
        for (int id = 101; id <= 105; ++id)
            s << "0 set " << id << " 0\n";
        s << "0 set Kill." << round << " 1\n";
        s << "1 tap Skins Button\n";
        int frame = 600;
        auto buy = [&](int n) {
            for (int i = 0; i < n; ++i, frame += 2000)
                s << frame << " tap Buy Random Button\n";
        };
        buy(5);
        s << frame++ << " tap Page Right Button\n";
        buy(6);
        s << frame++ << " tap Guns Tab\n";
        buy(5);
        return s.str();
    }
};

TEST_F(SkinsKillHarness, APurchaseIsWholeOrNotAtAll) {
    std::mt19937 random(11);
    int roundsWithPurchases = 0;
    std::vector<int> bought;
    for (int round = 1; round <= Rounds(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        support::RunOptions options;
        options.stderrFile = (dir / "err.txt").string();
        pid_t pid = support::SpawnBinary(Args(Script(round), 100000000), options);
        // The fresh wardrobe on disk first, then a random moment of the purchases.
        const std::string marker = "Kill." + std::to_string(round);
        std::map<std::string, std::string> before;
        for (int i = 0; i < 3000; ++i) {
            before = Rows();
            if (before.count(marker)) break;
            std::this_thread::sleep_for(2ms);
        }
        ASSERT_TRUE(before.count(marker)) << "the round's start never reached the file";
        // After a random number of purchases have reached the file, a random moment of the
        // next ones: in its animation, between its writes and their commit, or in the commit.
        const std::size_t target = Owned(before).size() + random() % 16;
        for (int i = 0; i < 5000 && Owned(Rows()).size() < target; ++i)
            std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "ended before the kill";

        std::map<std::string, std::string> after = Rows();
        ASSERT_EQ(support::QueryText(Db().string(), "PRAGMA integrity_check"), "ok");
        std::set<int> had = Owned(before), has = Owned(after);
        for (int id : had)
            EXPECT_TRUE(has.count(id)) << id << " was lost";
        auto count = [](const std::set<int>& ids, bool guns) {
            int n = 0;
            for (int id : ids)
                n += (id >= 100) == guns;
            return n;
        };
        int spent =
            Spent(count(had, false), count(has, false)) + Spent(count(had, true), count(has, true));
        EXPECT_EQ(Int(before, "Money", 0) - Int(after, "Money", 0), spent)
            << "coins and skins went apart";
        int worn = Int(after, "CurrentSkin", 0);
        EXPECT_TRUE(has.count(worn)) << "wearing " << worn << ", not owned";
        if (count(has, false) > count(had, false)) {
            EXPECT_FALSE(had.count(worn)) << "the last skin bought is the one worn";
        }
        roundsWithPurchases += has.size() > had.size();
        bought.push_back(static_cast<int>(has.size() - had.size()));
    }
    std::string counts;
    for (int n : bought)
        counts += " " + std::to_string(n);
    std::printf("skins bought before each kill:%s\n", counts.c_str());
    EXPECT_GT(roundsWithPurchases, 0) << "no kill came after a purchase";

    // The next start reads what the file holds.
    std::map<std::string, std::string> rows = Rows();
    nlohmann::json d = Play("", 3);
    EXPECT_EQ(d["coins"], Int(rows, "Money", 0));
    EXPECT_EQ(d["skin"], Int(rows, "CurrentSkin", 0));
}

}  // namespace
