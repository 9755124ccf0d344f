// The privacy dialog through the real binary: a first install asks, accepting starts the first
// game by itself, and the next start goes straight to the start screen.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/binary_runner.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class PrivacyEndToEndTest : public ::testing::Test {
protected:
    // One folder serves all runs of a test, so preferences stored by one run are there for the
    // next. Each test gets a new fixture and with it a new folder.
    support::TempDir temp{"mergeline-privacy-e2e"};

    nlohmann::json Run(const std::string& script, int frames) {
        const fs::path& dir = temp.Path();
        std::ofstream(dir / "play.txt") << script;
        fs::path dump = dir / "play.json";
        // Without this, a run that wrote no dump would be judged by the dump of the run before.
        // Removing a file that does not exist is no error.
        fs::remove(dump);
        support::RunResult r =
            support::RunBinary({"--headless", "--data-dir", (dir / "data").string(), "--seed", "1",
                                "--frames", std::to_string(frames), "--script",
                                (dir / "play.txt").string(), "--dump", dump.string()},
                               {.firstInstall = true});
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        std::ifstream in(dump);
        // A dump that cannot be opened gives an empty object.
        return in ? nlohmann::json::parse(in) : nlohmann::json::object();
    }
    static bool Holds(const nlohmann::json& d, const std::string& name) {
        // A dump without "holds" counts as holding nothing.
        for (const auto& h : d.value("holds", nlohmann::json::array()))
            if (h == name) return true;
        return false;
    }
};

TEST_F(PrivacyEndToEndTest, AFirstInstallAsksThenPlaysAndTheNextStartDoesNotAsk) {
    // The three runs must stay in this order, as each builds on the stored state of the last. The
    // options are the same each time; only the script and the frame count change.
    nlohmann::json asking = Run("", 300);
    EXPECT_EQ(asking["screen"], "privacy");
    EXPECT_TRUE(Holds(asking, "Privacy"));
    // The default of 0 also accepts a preference that was never written.
    EXPECT_EQ(asking["preferences"].value("Privacy.IsApplied", 0), 0);

    nlohmann::json accepted = Run("1 tap Accept Button\n", 600);
    EXPECT_EQ(accepted["screen"], "game") << "the first game started by itself";
    EXPECT_FALSE(accepted["stopped"]);
    EXPECT_EQ(accepted["preferences"]["Privacy.IsApplied"], 1);
    EXPECT_EQ(accepted["preferences"]["FirstEnterSaveKey"], 1);

    nlohmann::json returning = Run("", 300);
    EXPECT_EQ(returning["screen"], "startscreen");
    EXPECT_FALSE(Holds(returning, "Privacy"));
}

}  // namespace
