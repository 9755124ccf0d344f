/*
 * Drives remotes through whole fetch cycles against a local HTTP server and checks the placement,
 * the privacy text, the log and what is kept for the next run. The fixture writes a settings file,
 * a remote is built from it, and Cycle runs frames until OnFetch. Asset roots, the preferences
 * store and the URL override are process-wide, so they are set before a remote is built and put
 * back afterwards. The last two tests need no server: one plants stored values directly, the other
 * reads the settings the game ships with.
 */
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "services/quorvel_remote/quorvel_remote_exception.h"
#include "services/quorvel_remote/remote.h"
#include "services/quorvel_remote/remote_dummy.h"

#include "sdk/remote/http_remote_config.h"
#include "tests/engine/net/installed_http_client.h"
#include "tests/engine/net/local_http_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace quorvel::remote {
namespace {

using namespace std::chrono_literals;
using ads::PlacementType;

// The key MakePlacementKey gives for project "mergeline" and version "1.0.0". Tests that serve it
// must therefore create their remote with that same version.
constexpr const char* kKey = "AB_mergeline_v1_0_0";

// Wraps the pairs in the outer "entries" object. An answer without that object counts as a failed
// fetch, as the /not-entries case shows.
std::string Entries(const std::string& inside) {
    return R"({"entries": {)" + inside + "}}";
}

// Owns all that one test needs. The constructor hands out a pointer to prefs, so the destructor
// body has to clear it while prefs still exists; members are destroyed only after that body has
// run.
struct RemoteTest : ::testing::Test {
    engine::World world;
    nettest::InstalledHttpClient http;
    nettest::LocalHttpServer server;
    support::TempDir assets{"mergeline-remote"};
    engine::MemoryPreferencesStore prefs;

    RemoteTest() { engine::Prefs::SetStore(&prefs); }
    ~RemoteTest() override {
        engine::Prefs::SetStore(nullptr);
        engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
        RemoteSettings::SetUrlOverride("");
    }

    // Writes a settings file and mounts its directory as the second asset root, where it takes the
    // place of the shipped one. The stream is a temporary that closes at the end of its statement,
    // so the file is complete before anything reads it. The url goes into the JSON unescaped and
    // must not contain quotes or backslashes.
    void UseSettings(const std::string& url, bool logger = true, float timeLimit = 5) {
        std::ofstream(assets.File(RemoteSettings::kFile))
            << R"({"ProjectNameForVariable": "mergeline", "PrivacyPolicyVariable": "privacy",)"
            << R"("IsLoggerEnabled": )" << (logger ? "true" : "false") << R"(, "Url": ")" << url
            << R"(", "FetchTimeLimit": )" << timeLimit << "}";
        engine::Assets::SetRoots(MERGELINE_ASSET_DIR, assets.Path().string());
    }

    // One Initialize as the start-up runs it: frames until OnFetch, then a few more to see it
    // is not raised again. Returns how often it was raised.
    int Cycle(IRemote& remote) {
        int fetched = 0;
        // Declared after fetched, so the listener is disconnected before the counter it refers to
        // goes away.
        engine::Connection c = remote.AddOnFetch([&] { ++fetched; });
        Task task = remote.Initialize();
        EXPECT_TRUE(http.FramesUntil(world, [&] { return fetched > 0; }));
        EXPECT_TRUE(task.IsCompleted());
        // A second OnFetch would come in a later frame, so stopping at the first one would miss
        // it.
        for (int i = 0; i < 5; ++i)
            http.Frame(world);
        return fetched;
    }
};

TEST_F(RemoteTest, TheServersTextChoosesThePlacement) {
    struct Case {
        std::string value;  // as it stands in the answer's JSON
        PlacementType expected;
    };
    // Names match whatever their case, and a number may stand for a placement, quoted or not: "3"
    // gives test2 and a bare 1 gives control. Unknown names, an empty text and numbers out of
    // range such as 9 and -1 fall back to default_.
    const std::vector<Case> cases = {
        {R"("TEST")", PlacementType::test},  {R"("3")", PlacementType::test2},
        {R"("9")", PlacementType::default_}, {R"("banana")", PlacementType::default_},
        {R"("")", PlacementType::default_},  {R"("Test2_Win")", PlacementType::test2_win},
        {"1", PlacementType::control},       {R"("-1")", PlacementType::default_},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        server.Serve("/v" + std::to_string(i), 200,
                     Entries(std::string("\"") + kKey + "\": " + cases[i].value +
                             R"(, "privacy": "Our policy")"),
                     "application/json");
    }
    server.Start();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].value);
        // Activated values outlive a remote. Without this, the previous case's placement could
        // serve this one and hide a failed fetch.
        prefs.DeleteAll();
        UseSettings(server.Url("/v" + std::to_string(i)));
        std::shared_ptr<IRemote> remote = Remote::Create("1.0.0");
        support::LogCapture log;
        EXPECT_EQ(Cycle(*remote), 1);
        EXPECT_EQ(remote->GetPlacementType(), cases[i].expected);
        EXPECT_EQ(remote->GetPrivacyText(), "Our policy");
        std::vector<std::string> fetched;
        for (const std::string& line : log.Lines()) {
            if (line.find("[IRemote] Remote Fetched! ") != std::string::npos)
                fetched.push_back(line);
        }
        // A cycle writes two such lines, the placement and then the privacy text. ASSERT stops
        // here on a wrong count, because the next check indexes the second line.
        ASSERT_EQ(fetched.size(), 2u);
        EXPECT_NE(fetched[1].find("Our policy"), std::string::npos) << "placement first";
    }
}

// Seven ways to fail: an error status over a valid body, JSON cut short, JSON without "entries",
// random bytes, a late answer, an oversized one and a port where nobody listens. Each must still
// end the cycle with one OnFetch.
TEST_F(RemoteTest, AFailedFetchStillRaisesOnFetchOnceAndDefaultsServe) {
    server.Serve("/broken", 500, Entries(std::string("\"") + kKey + R"(": "test")"));
    server.Serve("/garbage-json", 200, R"({"entries": {"AB_mergeline_v1_0_0": "test")");
    server.Serve("/not-entries", 200, R"({"AB_mergeline_v1_0_0": "test"})");
    server.Serve("/binary", 200, nettest::GarbageBytes(4096));
    server.Route("/slow", [](const nettest::LocalRequest&) {
        nettest::LocalReply r;
        // Far beyond the 0.3 second limit set below, so the time limit ends this fetch and not the
        // answer.
        r.delay = 10s;
        r.body = Entries(std::string("\"") + kKey + R"(": "test")");
        return r;
    });
    server.Route("/huge", [](const nettest::LocalRequest&) {
        nettest::LocalReply r;
        // 50u << 20 is 52,428,800 bytes, or 50 MiB.
        r.streamedBytes = 50u << 20;
        return r;
    });
    server.Start();
    const std::vector<std::string> urls = {
        server.Url("/broken"),
        server.Url("/garbage-json"),
        server.Url("/not-entries"),
        server.Url("/binary"),
        server.Url("/slow"),
        server.Url("/huge"),
        "http://127.0.0.1:" + std::to_string(nettest::UnusedPort()) + "/",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        UseSettings(url, true, 0.3f);
        std::shared_ptr<IRemote> remote = Remote::Create("1.0.0");
        support::LogCapture log;
        EXPECT_EQ(Cycle(*remote), 1);
        EXPECT_EQ(remote->GetPlacementType(), PlacementType::default_);
        EXPECT_EQ(remote->GetPrivacyText(), "base");
        EXPECT_TRUE(log.Contains("[IRemote] Remote Fetched! default"));
        // A failed fetch must store nothing, or its leftovers would be served on the next run.
        EXPECT_FALSE(prefs.HasKey(sdk::remote::HttpRemoteConfig::kActiveValuesKey));
    }
}

// Two remotes in turn stand for two runs of the game, joined only by the preferences store. The
// first has nothing stored and starts at default_; the second has test2_win before it fetches.
TEST_F(RemoteTest, ActivatedValuesServeTheNextRunUntilItsOwnFetch) {
    server.Serve("/config", 200, Entries(std::string("\"") + kKey + R"(": "test2_win")"));
    server.Start();
    UseSettings(server.Url("/config"));
    {
        std::shared_ptr<IRemote> first = Remote::Create("1.0.0");
        EXPECT_EQ(first->GetPlacementType(), PlacementType::default_);
        EXPECT_EQ(Cycle(*first), 1);
        EXPECT_EQ(Cycle(*first), 1) << "each Initialize runs one more cycle";
        EXPECT_EQ(server.Hits(), 2) << "cache age zero: every fetch asks the server";
    }
    // The next run, with the server gone: what was activated last serves, fetch or not.
    UseSettings("http://127.0.0.1:" + std::to_string(nettest::UnusedPort()) + "/");
    std::shared_ptr<IRemote> second = Remote::Create("1.0.0");
    EXPECT_EQ(second->GetPlacementType(), PlacementType::test2_win);
    EXPECT_EQ(Cycle(*second), 1);
    // The failed fetch leaves the earlier activated values in place and does not reset them to
    // defaults.
    EXPECT_EQ(second->GetPlacementType(), PlacementType::test2_win);
    EXPECT_TRUE(second->ShouldEnableFeatureTest2());
}

// Dots in the version become underscores, so 1.4.2 ends in v1_4_2. The match is exact: version
// 1.2.0 finds no key of its own and gets default_, although the answer holds one for 1.1.0.
TEST_F(RemoteTest, ANewVersionReadsItsOwnKey) {
    EXPECT_EQ(Remote::MakePlacementKey("blocks", "1.4.2"), "AB_blocks_v1_4_2");
    EXPECT_EQ(Remote::MakePlacementKey("blocks", "2"), "AB_blocks_v2");
    server.Serve("/config", 200,
                 Entries(R"("AB_mergeline_v1_0_0": "test", "AB_mergeline_v1_1_0": "control")"));
    server.Start();
    UseSettings(server.Url("/config"));
    Remote older(std::make_shared<sdk::remote::HttpRemoteConfig>(
                     sdk::remote::HttpRemoteConfig::Options{server.Url("/config")}),
                 "1.0.0");
    Remote newer(std::make_shared<sdk::remote::HttpRemoteConfig>(
                     sdk::remote::HttpRemoteConfig::Options{server.Url("/config")}),
                 "1.2.0");
    Cycle(older);
    Cycle(newer);
    EXPECT_EQ(newer.PlacementKey(), "AB_mergeline_v1_2_0");
    EXPECT_EQ(older.GetPlacementType(), PlacementType::test);
    EXPECT_EQ(newer.GetPlacementType(), PlacementType::default_);
}

TEST_F(RemoteTest, WithoutAnAddressNothingGoesOnTheNetwork) {
    // The server is up with a good answer, so zero hits further down mean that nobody asked.
    server.Serve("/config", 200, Entries(std::string("\"") + kKey + R"(": "test")"));
    server.Start();
    UseSettings("");
    std::shared_ptr<IRemote> off = Remote::Create("1.0.0");
    // The factory picks the dummy here, and callers need not know: OnFetch is still raised once.
    EXPECT_NE(std::dynamic_pointer_cast<RemoteDummy>(off), nullptr);
    EXPECT_EQ(Cycle(*off), 1);
    EXPECT_EQ(server.Hits(), 0);

    // The command line's address wins over the file's.
    RemoteSettings::SetUrlOverride(server.Url("/config"));
    // Built anew after the override is set; the settings file is the same as for the first remote.
    std::shared_ptr<IRemote> on = Remote::Create("1.0.0");
    EXPECT_EQ(Cycle(*on), 1);
    EXPECT_EQ(server.Hits(), 1);
    EXPECT_EQ(on->GetPlacementType(), PlacementType::test);
}

TEST_F(RemoteTest, WithTheLoggerOffThePackageWritesNothing) {
    server.Serve("/config", 200, Entries(std::string("\"") + kKey + R"(": "test")"));
    server.Start();
    UseSettings(server.Url("/config"), false);
    // Takes lines of every level and starts before Create, so a line written during construction
    // would be counted too.
    support::LogCapture log;
    std::shared_ptr<IRemote> remote = Remote::Create("1.0.0");
    EXPECT_EQ(Cycle(*remote), 1);
    EXPECT_EQ(log.Count("[IRemote]"), 0u);

    UseSettings(server.Url("/config"), true);
    log.Clear();
    // The temporary shared_ptr lives until the end of the full expression, which keeps the remote
    // alive through the whole cycle.
    Cycle(*Remote::Create("1.0.0"));
    EXPECT_TRUE(log.Contains("[IRemote] InitializeAbVariable AB_mergeline_v1_0_0"));
    EXPECT_TRUE(log.Contains("[IRemote] Fetching data..."));
    EXPECT_TRUE(log.Contains("[IRemote] Remote Fetched! test"));
}

// Two kinds of failure, both raised by Create before any fetch: no settings file gives the
// package's own exception with its exact text, and an address that is not HTTP gives an AssetError
// naming the file and the field.
TEST_F(RemoteTest, MissingSettingsRaiseThePackagesExceptionAndBadOnesNameTheField) {
    support::TempDir empty("mergeline-remote-empty");
    // The empty directory is the sole root, so the shipped settings cannot be found either.
    engine::Assets::SetRoots(empty.Path().string());
    try {
        Remote::Create("1.0.0");
        ADD_FAILURE() << "no exception";
    } catch (const QuorvelRemoteException& e) {
        EXPECT_STREQ(e.what(),
                     "File not found - Quorvel Remote Settings.asset\n"
                     "Please, setup through Quorvel/Create Remote Settings menu\n");
    }
    for (const char* url : {"file:///etc/passwd", "ftp://example.com/config"}) {
        UseSettings(url);
        try {
            Remote::Create("1.0.0");
            ADD_FAILURE() << url;
        } catch (const engine::AssetError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("quorvel_remote_settings.json"), std::string::npos) << message;
            EXPECT_NE(message.find("Url"), std::string::npos) << message;
        }
    }
}

// The _win placements switch on the same feature as their plain forms, while default and control
// switch on neither. No fetch runs: the stored values alone decide.
TEST(RemoteFeatureTest, FeatureTestsFollowThePlacement) {
    struct Case {
        const char* value;
        bool test, test2;
    };
    engine::MemoryPreferencesStore prefs;
    engine::Prefs::SetStore(&prefs);
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    const std::string key = Remote::MakePlacementKey("mergeline", "1.0.0");
    for (Case c : {Case{"default", false, false}, Case{"control", false, false},
                   Case{"test", true, false}, Case{"test2", false, true},
                   Case{"test_win", true, false}, Case{"test2_win", false, true}}) {
        // Planted in the form a finished fetch leaves behind, and before the remote is built, as
        // on a second run.
        prefs.SetString(sdk::remote::HttpRemoteConfig::kActiveValuesKey,
                        Entries("\"" + key + "\": \"" + c.value + "\""));
        Remote remote(std::make_shared<sdk::remote::HttpRemoteConfig>(
                          sdk::remote::HttpRemoteConfig::Options{}),
                      "1.0.0");
        EXPECT_EQ(remote.ShouldEnableFeatureTest(), c.test) << c.value;
        EXPECT_EQ(remote.ShouldEnableFeatureTest2(), c.test2) << c.value;
    }
    // The store is a local, so the global pointer must not outlive it. The loop uses EXPECT, which
    // lets a failing case still reach this line.
    engine::Prefs::SetStore(nullptr);
}

TEST(RemoteShippedSettingsTest, TheGameShipsWithoutAServerAndTheDummyServes) {
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    std::optional<RemoteSettings> s = RemoteSettings::Load();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->Url.empty());
    // The expected key is put together by hand from the build's version, so this does not merely
    // compare MakePlacementKey with itself.
    EXPECT_EQ(
        Remote::MakePlacementKey(s->ProjectNameForVariable, MERGELINE_VERSION),
        std::string("AB_mergeline_v") + [] {
            std::string v = MERGELINE_VERSION;
            for (char& ch : v)
                if (ch == '.') ch = '_';
            return v;
        }());
    EXPECT_NE(std::dynamic_pointer_cast<RemoteDummy>(Remote::Create()), nullptr);
}

}  // namespace
}  // namespace quorvel::remote
