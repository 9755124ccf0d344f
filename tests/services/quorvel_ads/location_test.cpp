/*
 * Runs the language lookup against local HTTP servers: settings are read from location.json, the
 * page is fetched, and the code found after a marker in its text is delivered through a callback.
 * A page that was read but holds no code gives an empty string, whereas a request or settings
 * failure gives "default". Each test writes its settings first, then creates a Location and steps
 * frames until the answer comes. The last tests call LocationDefiner directly, for the marker rule
 * and the shipped settings.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/world.h"
#include "services/quorvel_ads/location.h"

#include "tests/engine/net/installed_http_client.h"
#include "tests/engine/net/local_http_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace quorvel::ads {
namespace {

using namespace std::chrono_literals;

struct LocationTest : ::testing::Test {
    engine::World world;
    nettest::InstalledHttpClient http;
    nettest::LocalHttpServer server;
    support::TempDir assets{"mergeline-location"};

    LocationTest() {
        server.Serve("/uk", 200, "<script>google.kHL='uk';google.x=1</script>");
        server.Serve("/en", 200, "<html><script>google.kHL='en';</script></html>");
        server.Serve("/two", 200, "a google.kHL='ru' b google.kHL='en' c");
        // Two near misses: the first kHL lacks the google prefix and is empty, and the second uses
        // double quotes.
        server.Serve("/none", 200, "<html><body>no language here: kHL='' google.kHL=\"ru\"</body>");
        // The body holds a valid marker, so a code coming back would mean the status had been
        // ignored.
        server.Serve("/broken", 500, "google.kHL='uk'");
        server.Serve("/garbage", 200, nettest::GarbageBytes(64 * 1024), "application/octet-stream");
        server.Route("/slow", [](const nettest::LocalRequest&) {
            nettest::LocalReply r;
            // Longer than both time limits used with this page, 3 and 0.3 seconds, so the answer
            // cannot arrive first.
            r.delay = 10s;
            r.body = "google.kHL='uk'";
            return r;
        });
        server.Route("/huge", [](const nettest::LocalRequest&) {
            nettest::LocalReply r;
            // 50u << 20 is 52428800 bytes, fifty times the cap. Being chunked, the reply announces
            // no length, so the size shows only while the body is being read.
            r.streamedBytes = 50u << 20;
            r.chunked = true;
            return r;
        });
        server.Start();
    }
    // The asset roots are shared by the whole process, so they are put back for later tests. This
    // body runs before the members are destroyed, while the temporary directory object still
    // exists.
    ~LocationTest() override { engine::Assets::SetRoots(MERGELINE_ASSET_DIR); }

    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before the roots are switched.
    void UseSettings(const std::string& json) {
        std::ofstream(assets.File("location.json")) << json;
        engine::Assets::SetRoots(MERGELINE_ASSET_DIR, assets.Path().string());
    }
    // The address is pasted into the JSON without escaping, so it must not contain quotes or
    // backslashes.
    void UsePage(const std::string& url, float timeLimit = 3) {
        UseSettings(R"({"Url": ")" + url + R"(", "TimeLimit": )" + std::to_string(timeLimit) + "}");
    }

    // The code the whole flow delivers, and how many times it was delivered.
    std::optional<std::string> Ask(Location& location, int* calls = nullptr) {
        // The optional keeps "no answer yet" apart from an answer that is an empty string, which
        // is a valid result.
        std::optional<std::string> code;
        location.RequestForCode([&](const std::string& c) {
            code = c;
            if (calls) ++*calls;
        });
        EXPECT_TRUE(http.FramesUntil(world, [&] { return code.has_value(); }));
        return code;
    }
};

TEST_F(LocationTest, ThePageDecidesTheCode) {
    nettest::RawTcpServer garbage(nettest::GarbageBytes(4096));
    const std::string nobody = "http://127.0.0.1:" + std::to_string(nettest::UnusedPort()) + "/";
    // Random bytes inside a proper HTTP reply count as a page without a code and give "", while
    // the same kind of bytes without HTTP are a failed request and give "default".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {server.Url("/uk"), "uk"},           {server.Url("/en"), "en"},
        {server.Url("/two"), "ru"},  // the first match wins
        {server.Url("/none"), ""},           {server.Url("/garbage"), ""},
        {garbage.Url("/"), "default"},  // not HTTP at all
        {server.Url("/broken"), "default"},  {nobody, "default"},
        {server.Url("/huge"), "default"},  // past the 1 MiB cap: not read to its end
        {"file:///etc/hostname", "default"},
    };
    for (const auto& [url, expected] : cases) {
        SCOPED_TRACE(url);
        UsePage(url);
        Location location;
        support::LogCapture log;
        int calls = 0;
        EXPECT_EQ(Ask(location, &calls), expected);
        EXPECT_TRUE(log.Contains("[Location] " + expected));
        // Extra frames after the answer would expose a second delivery.
        for (int i = 0; i < 3; ++i)
            http.Frame(world);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(LocationTest, ASlowPageEndsAsDefaultAtTheTimeLimit) {
    UsePage(server.Url("/slow"), 0.3f);
    Location location;
    EXPECT_EQ(Ask(location), "default");
}

TEST_F(LocationTest, TheDefinerObjectLivesUntilTheAnswerAndGoesAfter) {
    UsePage(server.Url("/uk"));
    Location location;
    std::optional<std::string> code;
    location.RequestForCode([&](const std::string& c) {
        code = c;
        EXPECT_NE(world.Find(Location::kObjectName), nullptr) << "destroyed after the caller";
    });
    http.Frame(world);
    EXPECT_NE(world.Find(Location::kObjectName), nullptr);
    ASSERT_TRUE(http.FramesUntil(world, [&] { return code.has_value(); }));
    // The definer object is still there during the callback; one more frame is needed before it is
    // gone.
    http.Frame(world);
    EXPECT_EQ(world.Find(Location::kObjectName), nullptr);
}

// The inner scope ends while the request is still waiting. No pending request, no definer object
// and no callback may be left once one more frame has run.
TEST_F(LocationTest, ALocationGoneBeforeTheAnswerCallsNobody) {
    UsePage(server.Url("/slow"));
    bool called = false;
    {
        Location location;
        location.RequestForCode([&](const std::string&) { called = true; });
        http.Frame(world);
    }
    http.Frame(world);
    EXPECT_EQ(world.Find(Location::kObjectName), nullptr);
    EXPECT_EQ(http.client.Pending(), 0u);
    EXPECT_FALSE(called);
}

// One field of the wrong type is enough to end the lookup as "default", and the error has to name
// both the file and the field.
TEST_F(LocationTest, BadSettingsNameTheFieldAndEndAsDefault) {
    UseSettings(R"({"Url": "https://www.example.com/", "TimeLimit": "soon"})");
    Location location;
    support::LogCapture log(engine::LogLevel::Error);
    EXPECT_EQ(Ask(location), "default");
    EXPECT_TRUE(log.Contains("location.json")) << (log.Lines().empty() ? "" : log.Lines()[0]);
    EXPECT_TRUE(log.Contains("TimeLimit"));
}

TEST(LocationDefinerTest, CodeFromPageFollowsTheMarker) {
    // A match needs letters only and a closing quote: 'r1' fails on the digit, and 'ru without its
    // end quote fails as a whole instead of giving a partial code.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"google.kHL='ru'", "ru"},
        {"xx google.kHL='zh'; google.kHL='en'", "zh"},
        {"google.kHL=''", ""},
        {"google.kHL='r1'", ""},
        {"google.kHL='ru", ""},
        {"googleXkHL='pt'", "googleXkHL=pt"},  // the dot is any character; only the marker goes
        {"google\nkHL='pt'", ""},              // but not a line break
        {"kHL='de' google.kHL='fr'", "fr"},
        {"", ""},
    };
    for (const auto& [page, expected] : cases) {
        EXPECT_EQ(LocationDefiner::CodeFromPage(page), expected) << page;
    }
}

TEST(LocationDefinerTest, TheShippedSettingsAskTheSearchPageOverHttps) {
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    engine::World world;
    LocationDefiner* d = world.CreateObject("d")->AddComponent<LocationDefiner>();
    d->LoadSettings();
    // rfind with position 0 can match only at the start of the string, which makes it a prefix
    // test.
    EXPECT_EQ(d->Url.rfind("https://", 0), 0u) << d->Url;
    EXPECT_FLOAT_EQ(d->TimeLimit, 3);
    EXPECT_EQ(d->MaxBodyBytes, 1u << 20);
}

}  // namespace
}  // namespace quorvel::ads
