/*
 * Checks what the log writes to its file and passes to its sinks. Log is global, so the fixture
 * closes the file and resets the stderr level after each test.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct LogFileTest : ::testing::Test {
    // The process id keeps test processes that run side by side out of each other's file.
    fs::path path = fs::temp_directory_path() / ("log-test-" + std::to_string(::getpid()));
    void TearDown() override {
        Log::CloseFile();
        Log::SetStderrLevel(LogLevel::Info);
        fs::remove(path);
    }
    std::vector<std::string> Lines() const {
        std::ifstream in(path);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
};

TEST_F(LogFileTest, WriteToFileSkipsStderrAndSinks) {
    Log::SetFile(path.string());
    int seen = 0;
    // The sink sees the warning alone, while the file gets both lines, each led by the letter of
    // its level.
    int sink = Log::AddSink([&](LogLevel, const std::string&) { ++seen; });
    Log::WriteToFile(LogLevel::Error, "disk full");
    Log::Warning("careful");
    Log::RemoveSink(sink);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"E disk full", "W careful"}));
}

// A worker logs while the game thread swaps files and sinks: every line lands whole.
TEST_F(LogFileTest, LinesFromAnotherThreadStayWhole) {
    // Keeps the worker's 2000 Info lines off stderr.
    Log::SetStderrLevel(LogLevel::Error);
    Log::SetFile(path.string());
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        for (int i = 0; i < 2000; ++i)
            Log::Info("worker line " + std::to_string(i));
        stop = true;
    });
    // Atomic because the sink may be called on the worker's thread.
    std::atomic<int> heard{0};
    while (!stop) {
        int sink = Log::AddSink([&](LogLevel, const std::string&) { ++heard; });
        // Reopens the same path again and again. It has to append and leave no gap, or fewer than
        // 2000 lines would remain.
        Log::SetFile(path.string());
        Log::RemoveSink(sink);
    }
    worker.join();
    Log::CloseFile();
    auto lines = Lines();
    EXPECT_EQ(lines.size(), 2000u);
    for (const std::string& line : lines)
        ASSERT_EQ(line.rfind("I worker line ", 0), 0u) << line;
}

}  // namespace
}  // namespace engine
