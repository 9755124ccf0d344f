// Through the real binary: a boost ball put into the chain by script changes how the chain
// moves, as the shipped boosts say.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class BoostsBinaryTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        char tmpl[] = "/tmp/mergeline-boosts-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    /// The head's progress in a dump after `frames` frames of a game whose script inserts a
    /// ball of `kind` behind the head at frame 300 (none when `kind` is 2).
    double HeadAt(int kind, int frames) {
        fs::path script = dir / "script.txt";
        std::ofstream(script) << "0 set Tutor.Step. 5\n1 tap Play Button\n"
                              << (kind == 2 ? ""
                                            : "300 insert " + std::to_string(kind) + " 0 left\n");
        fs::path data = dir / ("data" + std::to_string(kind) + "_" + std::to_string(frames));
        fs::path dump = data / "dump.json";
        std::string cmd =
            "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(MERGELINE_BINARY) +
            "' --headless --set Privacy.IsApplied=1 --set FirstEnterSaveKey=1 --seed 1 --frames " +
            std::to_string(frames) + " --script '" + script.string() + "' --data-dir '" +
            data.string() + "' --dump '" + dump.string() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in(dump);
        nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
        if (d.is_discarded() || d["chain"].empty()) {
            ADD_FAILURE() << "no chain in the dump of " << cmd;
            return 0;
        }
        return d["chain"][0]["progress"].get<double>();
    }
};

TEST_F(BoostsBinaryTest, ABoostBallMergedSlowsStopsOrRollsTheChainBack) {
    // The boost starts some 20 frames after the insertion (the merge effect) and eases in for
    // half a second; frames 360 to 420 lie in every boost's hold.
    double normal = HeadAt(2, 420) - HeadAt(2, 360);
    ASSERT_GT(normal, 0);
    double slowed = HeadAt(-2, 420) - HeadAt(-2, 360);
    double stopped = HeadAt(0, 420) - HeadAt(0, 360);
    double rolled = HeadAt(-1, 420) - HeadAt(-1, 360);
    EXPECT_GT(slowed, 0) << "the slow-down (kind -2) still moves";
    EXPECT_LT(slowed, normal * 0.5);
    EXPECT_EQ(stopped, 0) << "the stop (kind 0) stands";
    EXPECT_LT(rolled, 0) << "the roll-back (kind -1) goes back";
}

}  // namespace
