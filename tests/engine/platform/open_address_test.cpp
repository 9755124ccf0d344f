/*
 * Checks which addresses the engine agrees to open and how they reach the desktop. The fixture
 * tests swap the opener for a recorder, so an address passes through the filter in Open() and ends
 * in a vector instead of a browser. The system tests call SystemOpen() directly and steer it
 * through PATH, which belongs to the whole process and has to be put back after each call.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/open_address.h"

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct OpenAddressTest : ::testing::Test {
    std::vector<std::string> opened;
    void SetUp() override {
        // The lambda holds a pointer to this fixture, so TearDown() must take it out before the
        // fixture is destroyed.
        OpenAddress::SetOpener([this](const std::string& a) {
            opened.push_back(a);
            return true;
        });
    }
    void TearDown() override { OpenAddress::SetOpener(nullptr); }
};

TEST_F(OpenAddressTest, RefusesAnythingButAPlainWebAddressAndSaysSo) {
    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:alert(document.cookie)",
        "https://play.google.com/store\nI Rated 5",
        "https://play.google.com/store apps",
        "https://play.google.com/\x7f",
        "intent://scan/#Intent;scheme=zxing;end",
        "ftp://example.com/file",
        "https://",
        "https:///etc/passwd",
        "-https://example.com",
        "",
    };
    for (const char* address : refused) {
        SCOPED_TRACE(address);
        // A new capture for each address starts the count at zero, so the single expected line
        // covers both calls: IsAllowed() and Open() together report a refusal once.
        support::LogCapture log(LogLevel::Warning);
        EXPECT_FALSE(OpenAddress::IsAllowed(address));
        EXPECT_FALSE(OpenAddress::Open(address));
        EXPECT_EQ(log.Count("Open address refused"), 1u);
        // A refused address cannot forge a line of its own in the log.
        for (const std::string& line : log.Lines())
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(OpenAddressTest, HandsAWebAddressToTheOpener) {
    const char* allowed[] = {
        "https://play.google.com/store/apps/details?id=com.quorvel.mergeline",
        "HTTPS://example.com",
        "http://example.com:8080/a?b=c#d",
    };
    for (const char* address : allowed) {
        SCOPED_TRACE(address);
        EXPECT_TRUE(OpenAddress::IsAllowed(address));
        EXPECT_TRUE(OpenAddress::Open(address));
    }
    EXPECT_EQ(opened, std::vector<std::string>(std::begin(allowed), std::end(allowed)));
    // Length alone refuses this one: 20 characters of prefix and 2100 of path make 2120.
    EXPECT_FALSE(OpenAddress::IsAllowed("https://example.com/" + std::string(2100, 'a')));
}

// The desktop opener runs xdg-open with the address as its one argument, no shell between:
// a stand-in xdg-open on the PATH writes down what it was given.
TEST(OpenAddressSystemTest, StartsXdgOpenWithTheAddressAsItsOnlyArgument) {
    support::TempDir dir("mergeline-open-address");
    fs::path script = dir.Path() / "xdg-open";
    fs::path seen = dir.Path() / "seen.txt";
    fs::path injected = dir.Path() / "injected";
    {
        // The script writes to a .part file and then renames it, so seen.txt appears only with its
        // full text and the polling loop cannot read half of it. The block closes the stream
        // before the script is run.
        std::ofstream out(script);
        out << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << seen.string() << ".part'\nmv '"
            << seen.string() << ".part' '" << seen.string() << "'\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.Path().string() + ":" + oldPath).c_str(), 1);

    // A shell would expand the $(...) and the backticks and split at the semicolon, so the text
    // would arrive changed.
    std::string address = "https://example.com/?q=$(touch%20" + injected.string() + ");x`id`";
    bool started = OpenAddress::SystemOpen(address);
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started);

    // The opener is detached: wait a little for it to write.
    for (int i = 0; i < 200 && !fs::exists(seen); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(seen));
    std::stringstream text;
    text << std::ifstream(seen).rdbuf();
    EXPECT_EQ(text.str(), "1|" + address);
    EXPECT_FALSE(fs::exists(injected));
}

TEST(OpenAddressSystemTest, WithoutXdgOpenSaysSoAndFails) {
    support::TempDir dir("mergeline-open-address");
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // PATH holds nothing but an empty folder, so the lookup fails even on a machine that has
    // xdg-open.
    setenv("PATH", dir.Path().c_str(), 1);
    support::LogCapture log(LogLevel::Warning);
    bool started = OpenAddress::SystemOpen("https://example.com");
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_FALSE(started);
    EXPECT_TRUE(log.Contains("xdg-open not found"));
}

}  // namespace
}  // namespace engine
