// A committed scripted run (no bot, so bot changes do not move it) must end in the committed
// state, field by field: speed work on the engine, the chain and the shots changes no outcome.
//
// When a rule or an asset change is meant to change the outcome, regenerate the expected dump
// from the repository root after building, and commit it with the change:
//   build/default/mergeline --headless --seed 7 --lang en --frames 1500 --now 1798761600
//       --data-dir "$(mktemp -d)" --script tests/data/recorded/first_minute.txt
//       --dump tests/data/recorded/first_minute.json
// (one command line), then look at what moved in `git diff` before committing it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/binary_runner.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRecorded = fs::path(MERGELINE_TEST_DATA) / "recorded";

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// Every difference between `want` and `got` as a failure naming its place in the dump.
void ExpectSameFields(const nlohmann::json& want, const nlohmann::json& got,
                      const std::string& at) {
    if (want.type() != got.type()) {
        ADD_FAILURE() << at << ": expected " << want.dump() << ", got " << got.dump();
        return;
    }
    if (want.is_object()) {
        for (const auto& [key, value] : want.items()) {
            if (!got.contains(key)) {
                ADD_FAILURE() << at << "/" << key << ": missing, expected " << value.dump();
                continue;
            }
            ExpectSameFields(value, got.at(key), at + "/" + key);
        }
        for (const auto& [key, value] : got.items()) {
            if (!want.contains(key)) ADD_FAILURE() << at << "/" << key << ": not expected";
        }
    } else if (want.is_array()) {
        EXPECT_EQ(want.size(), got.size()) << at << ": length";
        for (std::size_t i = 0; i < std::min(want.size(), got.size()); ++i)
            ExpectSameFields(want[i], got[i], at + "/" + std::to_string(i));
    } else {
        EXPECT_EQ(want, got) << at;
    }
}

class RecordedRunTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        char tmpl[] = "/tmp/mergeline-recorded-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    /// Runs the game headless with `args` on a fresh data folder; the dump, or null on failure.
    nlohmann::json Run(std::vector<std::string> args) {
        fs::path dump = dir / "dump.json";
        fs::path err = dir / "stderr.txt";
        args.insert(args.end(), {"--data-dir", (dir / "data").string(), "--dump", dump.string()});
        // The session time is stored in local time: one zone for every machine.
        support::RunResult r =
            support::RunBinary(args, {.setEnv = {{"TZ", "UTC"}}, .stderrFile = err.string()});
        bool ok = r.exitCode == 0 && fs::exists(dump);
        EXPECT_TRUE(ok) << ReadFile(err);
        if (!ok) return nullptr;
        return nlohmann::json::parse(ReadFile(dump), nullptr, false);
    }
};

// Ten aimed shots, a swap and a held, moving aim on level 1, until the chain reaches the hole.
TEST_F(RecordedRunTest, TheFirstMinuteEndsInTheRecordedState) {
    nlohmann::json want =
        nlohmann::json::parse(ReadFile(kRecorded / "first_minute.json"), nullptr, false);
    ASSERT_TRUE(want.is_object()) << "cannot read " << (kRecorded / "first_minute.json");
    // The recording is only a check if something happened in it.
    ASSERT_GT(want.value("shots", 0), 5);
    ASSERT_GT(want.value("merges", 0), 2);

    // A fixed calendar date: the stored session and retention times are part of the state.
    nlohmann::json got =
        Run({"--headless", "--seed", "7", "--lang", "en", "--frames", "1500", "--now", "1798761600",
             "--script", (kRecorded / "first_minute.txt").string()});
    ASSERT_TRUE(got.is_object());
    ExpectSameFields(want, got, "");
}

}  // namespace
