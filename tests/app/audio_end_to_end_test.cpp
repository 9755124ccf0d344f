// What the game really played, through the real binary: SDL's "disk" audio driver writes the
// mixed output to a file, in real time, so the windowed game (on the dummy video driver) lines
// its frames up with the samples. A merge chimes within a few frames, muting sounds silences
// them from then on while the music goes on, and the mute survives a restart.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/binary_runner.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kPerFrame = kRate / 60;  // samples of one frame, per channel

class AudioEndToEndTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        char tmpl[] = "/tmp/mergeline-audio-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // A chain of 16, 8, 4, 2 and a target nobody reaches: an 8 put by the 8 merges (and
        // cascades) without ending the level.
        fs::create_directories(dir / "assets" / "levels");
        std::ifstream in(fs::path(MERGELINE_ASSET_DIR) / "levels" / "level_01.json");
        nlohmann::json level = nlohmann::json::parse(in);
        level["TargetBallsValues"] = {2048};
        std::ofstream(dir / "assets" / "levels" / "level_01.json") << level.dump();
        std::ofstream(dir / "assets" / "level_target.json")
            << R"({"testSequence": true, "testSequenceList": [16, 8, 4, 2]})";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    /// Loudness of each frame's worth of output (RMS over both channels).
    std::vector<double> Play(const std::string& script, int frames) {
        std::ofstream(dir / "play.txt") << script;
        fs::path raw = dir / "out.raw";
        std::error_code ec;
        fs::remove(raw, ec);
        support::RunOptions options;
        options.stderrFile = (dir / "stderr.txt").string();
        options.setEnv = {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", raw.string()}};
        options.timeLimit = std::chrono::seconds(60);
        support::RunResult r = support::RunBinary(
            {"--data-dir", (dir / "data").string(), "--assets", (dir / "assets").string(), "--seed",
             "1", "--lang", "en", "--frames", std::to_string(frames), "--script",
             (dir / "play.txt").string()},
            options);
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        std::ifstream in(raw, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
        std::vector<double> loudness;
        const std::size_t window = kPerFrame * kChannels;
        for (std::size_t at = 0; at + window <= samples.size(); at += window) {
            double sum = 0;
            for (std::size_t i = at; i < at + window; ++i)
                sum += static_cast<double>(samples[i]) * samples[i];
            loudness.push_back(std::sqrt(sum / static_cast<double>(window)));
        }
        return loudness;
    }
    /// The loudest frame in [from, to).
    static double Peak(const std::vector<double>& l, int from, int to) {
        double peak = 0;
        for (int f = std::max(from, 0); f < std::min(to, static_cast<int>(l.size())); ++f)
            peak = std::max(peak, l[static_cast<std::size_t>(f)]);
        return peak;
    }
    /// The first frame louder than `level`, or -1.
    static int Onset(const std::vector<double>& l, double level) {
        for (std::size_t f = 0; f < l.size(); ++f)
            if (l[f] > level) return static_cast<int>(f);
        return -1;
    }
};

constexpr double kQuiet = 1;      // digital silence, give or take rounding
constexpr double kChime = 4000;   // a merge; the join tock and clicks stay under it
constexpr double kAudible = 100;  // anything heard

TEST_F(AudioEndToEndTest, AMergeChimesMutingSilencesSoundsFromThenOnAndARestartStaysMuted) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The frames line up with the recorded samples only while the window keeps real time,
    // which a sanitizer build's game does not.
    GTEST_SKIP() << "needs a game that keeps real time";
#endif
    // Music off, so every sample is a sound effect.
    std::vector<double> l = Play(
        "0 set MusicOn 1\n200 tap Play Button\n300 insert 8 2 right\n360 tap Pause Button\n"
        "400 tap Sound/Button\n430 tap Continue Button\n470 insert 4 1 right\n",
        520);
    ASSERT_GT(l.size(), 450u) << "the disk driver wrote the run";
    // The Play click lines the frames up with the samples.
    int click = Onset(l, kAudible);
    ASSERT_GE(click, 150);
    int shift = click - 200;
    EXPECT_LT(Peak(l, 230 + shift, 296 + shift), kQuiet)
        << "nothing between the click and the shot";
    EXPECT_LT(Peak(l, 296 + shift, 309 + shift), kChime) << "the ball joining only tocks";
    EXPECT_GT(Peak(l, 300 + shift, 345 + shift), kChime) << "the merge chimes within a few frames";
    EXPECT_GT(Peak(l, 358 + shift, 372 + shift), kAudible) << "the pause click";
    EXPECT_LT(Peak(l, 405 + shift, static_cast<int>(l.size())), kQuiet)
        << "muted: the switch, Continue and the second merge are silent";

    std::vector<double> again = Play("200 tap Play Button\n300 insert 8 2 right\n", 340);
    ASSERT_GT(again.size(), 300u);
    EXPECT_LT(Peak(again, 0, static_cast<int>(again.size())), kQuiet)
        << "after a restart: still muted (and the music too)";

    // Music back on, sounds still muted: the music plays on its own.
    std::vector<double> music = Play("0 set MusicOn 0\n", 200);
    ASSERT_GT(music.size(), 150u);
    int heard = 0;
    for (int f = 60; f < static_cast<int>(music.size()); ++f)
        heard += music[static_cast<std::size_t>(f)] > kAudible;
    EXPECT_GT(heard, (static_cast<int>(music.size()) - 60) * 9 / 10)
        << "the theme plays throughout";
}

}  // namespace
