// The tutorials through the real binary: what a first install is shown and stores, and that
// the same data folder is shown none of it again.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/binary_runner.h"

namespace {

namespace fs = std::filesystem;

// A shot straight up, then the two cards tapped away as soon as they take a tap; the closing
// words go by themselves.
const char* const kThroughTheTutorial =
    "1 tap Play Button\n"
    "400 press 270 500\n"
    "402 release 270 500\n"
    "403 tap Tutorial Button\n"
    "404 tap Tutorial Button\n";

class TutorialEndToEndTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        char tmpl[] = "/tmp/mergeline-tutorial-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    static void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

    /// Field balls come in `sequence` (the boosts among them too).
    fs::path Sequence(const std::string& name, const std::string& sequence) {
        fs::path assets = dir / name;
        Write(assets / "level_target.json",
              R"({"testSequence": true, "testSequenceList": )" + sequence + "}");
        return assets;
    }

    /// Runs `script` headless for `frames` on the test's one data folder; the dump.
    nlohmann::json Play(const std::string& script, int frames, const fs::path& assets = {}) {
        Write(dir / "play.txt", script);
        fs::path dump = dir / "play.json";
        fs::remove(dump);
        std::vector<std::string> args = {"--headless",
                                         "--seed",
                                         "3",
                                         "--data-dir",
                                         (dir / "data").string(),
                                         "--frames",
                                         std::to_string(frames),
                                         "--script",
                                         (dir / "play.txt").string(),
                                         "--dump",
                                         dump.string()};
        if (!assets.empty()) args.insert(args.end(), {"--assets", assets.string()});
        support::RunResult r =
            support::RunBinary(args, {.stderrFile = (dir / "stderr.txt").string()});
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        if (!fs::exists(dump)) return nlohmann::json::object();
        return nlohmann::json::parse(std::ifstream(dump));
    }

    static nlohmann::json Pref(const nlohmann::json& d, const std::string& key) {
        const nlohmann::json& prefs = d["preferences"];
        return prefs.contains(key) ? prefs[key] : nlohmann::json();
    }
};

TEST_F(TutorialEndToEndTest, AFirstInstallIsTaughtOnceAndTheNextRunIsLeftToPlay) {
    // A second after Play the first frame is up, and play goes on under it.
    nlohmann::json first = Play("1 tap Play Button\n", 300);
    EXPECT_TRUE(first["tutorialActive"].get<bool>());
    EXPECT_EQ(first["holds"], nlohmann::json::array());
    EXPECT_EQ(Pref(first, "Tutor.Step."), 1);

    // Quitting in the middle begins again; played through, the whole tutorial is stored.
    nlohmann::json done = Play(kThroughTheTutorial, 1400);
    EXPECT_FALSE(done["tutorialActive"].get<bool>());
    EXPECT_EQ(done["holds"], nlohmann::json::array());
    EXPECT_FALSE(done["stopped"].get<bool>());
    EXPECT_EQ(Pref(done, "Tutor.Step."), 5);

    // The same data folder again: no frame, no card, nothing held after the shot.
    nlohmann::json again = Play("1 tap Play Button\n400 press 270 500\n402 release 270 500\n", 600);
    EXPECT_FALSE(again["tutorialActive"].get<bool>());
    EXPECT_EQ(again["holds"], nlohmann::json::array());
    EXPECT_EQ(Pref(again, "Tutor.Step."), 5);
}

TEST_F(TutorialEndToEndTest, EachKindOfBoostBallIsExplainedOnceForTheInstall) {
    const std::string skipFrames = "0 set Tutor.Step. 5\n1 tap Play Button\n";
    fs::path slowdown = Sequence("slowdown", "[2, 4, -2, 8, 2, 4, 2, 8, 4, 2]");
    // The slow-down ball comes out third: its window holds play until it is put away.
    nlohmann::json shown = Play(skipFrames, 330, slowdown);
    EXPECT_EQ(shown["windows"], nlohmann::json::array({"Boost Tutorial Window"}));
    EXPECT_EQ(shown["holds"], nlohmann::json::array({"Boost Tutorial Window"}));
    EXPECT_TRUE(Pref(shown, "Tutorial.Boost.-2Apply").is_null()) << "not put away yet";

    nlohmann::json putAway = Play(skipFrames + "2 tap Got It Button\n", 600, slowdown);
    EXPECT_EQ(putAway["windows"], nlohmann::json::array());
    EXPECT_EQ(putAway["holds"], nlohmann::json::array());
    EXPECT_EQ(Pref(putAway, "Tutorial.Boost.-2Apply"), 1);

    // Never again for that kind; the stop ball is still new.
    nlohmann::json later = Play(skipFrames, 330, slowdown);
    EXPECT_EQ(later["windows"], nlohmann::json::array());
    EXPECT_FALSE(later["stopped"].get<bool>());
    nlohmann::json stop = Play(skipFrames, 330, Sequence("stop", "[2, 4, 0, 8, 2, 4, 2, 8]"));
    EXPECT_EQ(stop["windows"], nlohmann::json::array({"Boost Tutorial Window"}));
    EXPECT_TRUE(Pref(stop, "Tutorial.Boost.0Apply").is_null());
}

}  // namespace
