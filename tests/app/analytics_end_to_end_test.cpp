// Analytics through the real binary: what the five providers' files hold after a first start,
// a restart, the days after and a played level; and delivery to a local collector, which may
// fail or vanish while the game plays on.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/engine/net/local_http_server.h"
#include "tests/support/binary_runner.h"
#include "tests/support/temp_dir.h"
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Play hands this to the game as --now unless a test names another moment, so the days and
// sessions below are sums on this value and do not depend on the machine's clock.
constexpr std::int64_t kStart = 1'798'761'600;  // 2027-01-01 00:00:00 UTC
constexpr std::int64_t kHour = 3600;

// Each name serves twice: as the stem of the provider's file in the analytics folder, and as the
// "provider" value of the events a collector receives.
const char* const kProviders[] = {"firebase", "flurry", "facebook", "appmetrica", "mytracker"};

/// One event as a provider received it: its name and parameters, each value in the provider's
/// own form (typed JSON for Firebase, Facebook and AppMetrica; texts for Flurry and MyTracker).
struct ProviderEvent {
    std::string name;
    nlohmann::json parameters;
};

class AnalyticsEndToEndTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the first Play of a test meets an empty
    // folder and counts as a first start. Later Plays in the same test share the folder and are
    // restarts.
    support::TempDir dir{"mergeline-analytics-e2e"};

    fs::path Data() const { return dir.Path() / "data"; }

    /// Runs the game headless on the test's data folder; the dump.
    nlohmann::json Play(std::vector<std::string> extra, int frames = 60,
                        std::int64_t now = kStart) {
        const std::string dump = dir.File("dump.json");
        // Without this, a run that wrote no dump would be judged by the dump of the run before it.
        // With the old file gone, such a run returns an empty object.
        fs::remove(dump);
        std::vector<std::string> args = {"--headless",
                                         "--seed",
                                         "3",
                                         "--frames",
                                         std::to_string(frames),
                                         "--now",
                                         std::to_string(now),
                                         "--data-dir",
                                         Data().string(),
                                         "--dump",
                                         dump};
        args.insert(args.end(), extra.begin(), extra.end());
        support::RunResult r =
            support::RunBinary(args, {.stderrFile = dir.File("stderr.txt"), .timeLimit = 60s});
        // This is an EXPECT because GoogleTest's fatal ASSERT macros return without a value, which
        // a function that returns the dump cannot do.
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        std::ifstream in(dump);
        return in ? nlohmann::json::parse(in) : nlohmann::json::object();
    }

    /// The events of `provider`'s file, in the order they were sent.
    std::vector<ProviderEvent> EventsOf(const std::string& provider) const {
        // The file is read line by line, one JSON object for each call the provider was given. It
        // grows from run to run, so the result covers all the starts made so far in the test. A
        // missing file gives an empty list, while a line that is not JSON throws and fails the
        // test.
        std::vector<ProviderEvent> out;
        std::ifstream in(Data() / "analytics" / (provider + ".jsonl"));
        std::string line;
        while (std::getline(in, line)) {
            const nlohmann::json call = nlohmann::json::parse(line);
            const std::string kind = call["call"];
            if (provider == "firebase" && kind == "LogEvent") {
                nlohmann::json params = nlohmann::json::object();
                // Firebase lists its parameters as an array whose entries hold the value under the
                // name of its type. An entry such as {"name": "count", "long": 1} becomes
                // {"count": 1}, which gives the same shape as the other providers' objects and
                // keeps the value's type.
                for (const auto& p : call["parameters"]) {
                    for (const char* type : {"string", "long", "double"})
                        if (p.contains(type)) params[p["name"].get<std::string>()] = p[type];
                }
                out.push_back({call["name"], params});
            }
            // Each provider has its own name for the call that carries an event. Calls of other
            // kinds, such as Flurry's AddUserPropertyValue, match nothing here and are passed
            // over. A Firebase line never matches either, so it is added once, by the branch
            // above.
            const bool event = (provider == "flurry" && kind == "LogEvent") ||
                               (provider == "facebook" && kind == "LogAppEvent") ||
                               (provider == "appmetrica" && kind == "ReportEvent") ||
                               (provider == "mytracker" && kind == "TrackEvent");
            // Flurry's own sample events come without parameters.
            if (event && call.contains("parameters"))
                out.push_back({call["name"], call["parameters"]});
        }
        return out;
    }
    std::vector<std::string> NamesOf(const std::string& provider) const {
        std::vector<std::string> names;
        for (const auto& e : EventsOf(provider))
            names.push_back(e.name);
        return names;
    }
    // The dump lists the events of its own run, unlike the providers' files, which also keep those
    // of earlier runs. A test asks the dump what one start sent and the files what all the starts
    // sent together.
    static std::vector<std::string> DumpNames(const nlohmann::json& dump) {
        std::vector<std::string> names;
        for (const auto& e : dump["analyticsEvents"])
            names.push_back(e["name"]);
        return names;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST_F(AnalyticsEndToEndTest, AFirstStartSendsTheVersionTheGroupFirstOpenAndSessionStart) {
    Play({});
    for (const char* provider : kProviders) {
        std::vector<std::string> names = NamesOf(provider);
        ASSERT_GE(names.size(), 4u) << provider;
        // Only the first four events are fixed, so whatever the run sent after them is cut off
        // before the comparison.
        names.resize(4);
        // An empty name gives an empty substr and stops the test here, before the next line reads
        // the character after the "v".
        ASSERT_EQ(names[0].substr(0, 1), "v") << provider;
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(names[0][1]))) << names[0];
        EXPECT_EQ(names[0].find('.'), std::string::npos) << names[0];
        // The version changes with the build, so the first name is compared with itself and was
        // checked by its form above. The other three must match exactly, and in this order.
        EXPECT_EQ(names, (std::vector<std::string>{names[0], "AB_remote_config", "ev_first_open",
                                                   "ev_session_start"}))
            << provider;
        const ProviderEvent group = EventsOf(provider)[1];
        EXPECT_EQ(group.parameters["group"], "default") << provider;
        const ProviderEvent firstOpen = EventsOf(provider)[2];
        const bool text = std::string(provider) == "flurry" || std::string(provider) == "mytracker";
        // Flurry and MyTracker carry the count as the text "1", the others as the number 1. JSON
        // equality tells the two apart, so a value sent in the wrong form fails.
        EXPECT_EQ(firstOpen.parameters["count"], text ? nlohmann::json("1") : nlohmann::json(1))
            << provider;
        EXPECT_EQ(firstOpen.parameters["client_id"].get<std::string>().size(), 32u);
    }
    // The group is also a value of Flurry's user property of the same name.
    std::ifstream flurry(Data() / "analytics" / "flurry.jsonl");
    // The raw lines are read again because EventsOf drops property calls. The order of the &&
    // terms matters: "property" and "value" are looked up only on an AddUserPropertyValue line,
    // since [] on a const JSON object requires the key to exist.
    bool property = false;
    for (std::string line; std::getline(flurry, line);) {
        const nlohmann::json call = nlohmann::json::parse(line);
        property =
            property || (call["call"] == "AddUserPropertyValue" &&
                         call["property"] == "AB_remote_config" && call["value"] == "default");
    }
    EXPECT_TRUE(property);
}

TEST_F(AnalyticsEndToEndTest, ARestartWithinFiveMinutesStartsNoSession) {
    Play({}, 60, kStart);
    // The first run lasts about a second, so this start comes some 119 seconds after its quit,
    // well inside the 300 that keep a session alive.
    const nlohmann::json second = Play({}, 60, kStart + 120);
    EXPECT_FALSE(Has(DumpNames(second), "ev_session_start"));
    EXPECT_FALSE(Has(DumpNames(second), "ev_first_open"));
    EXPECT_TRUE(Has(DumpNames(second), "AB_remote_config"));
    EXPECT_EQ(second["preferences"]["Updated.Session"], 1);
    // More than five minutes after that run's quit: a new session, number 2.
    const nlohmann::json third = Play({}, 60, kStart + 120 + 1 + 301);
    EXPECT_TRUE(Has(DumpNames(third), "ev_session_start"));
    for (const char* provider : kProviders) {
        const auto names = NamesOf(provider);
        // The files hold three runs but two session starts, the first run's and the third's.
        EXPECT_EQ(std::count(names.begin(), names.end(), "ev_session_start"), 2) << provider;
    }
}

TEST_F(AnalyticsEndToEndTest, RetentionIsSentAtTheTwentyFourHourStartOnly) {
    Play({}, 60, kStart);
    // The hours count from the first start, not from the run before, and all the runs share one
    // data folder. Only the first entry spells out std::pair; the bare ones take their type from
    // it.
    for (auto [hours, sends] : {std::pair{23, false}, {24, true}, {49, false}}) {
        const nlohmann::json d = Play({}, 60, kStart + hours * kHour);
        EXPECT_EQ(Has(DumpNames(d), "ev_retention"), sends) << hours << " h";
    }
    for (const char* provider : kProviders) {
        // The files hold all four runs, so a count of 1 also shows that the start at 49 hours did
        // not send the event again.
        const auto names = NamesOf(provider);
        EXPECT_EQ(std::count(names.begin(), names.end(), "ev_retention"), 1) << provider;
    }
}

TEST_F(AnalyticsEndToEndTest, APlayedLevelReachesEveryProviderInItsForm) {
    // Level 1 is won by one inserted 8 (16, 8, 4, 2 on the path; the only target is 16).
    const fs::path assets = dir.Path() / "assets";
    fs::create_directories(assets / "levels");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the game opens it. The same goes for the other files written this way.
    std::ofstream(assets / "level_target.json")
        << R"({"testSequence": true, "testSequenceList": [16, 8, 4, 2]})";
    nlohmann::json level = nlohmann::json::parse(
        std::ifstream(fs::path(MERGELINE_ASSET_DIR) / "levels" / "level_01.json"));
    // The braces make a JSON array with one element, [16], and not a plain number.
    level["TargetBallsValues"] = {16};
    std::ofstream(assets / "levels" / "level_01.json") << level.dump();
    // Each script line opens with the frame it acts on. The insertion at frame 400 leaves 100 of
    // the 500 frames for the merge, the win and the end screen.
    std::ofstream(dir.File("win.txt")) << "1 tap Play Button\n400 insert 8 2 right\n";

    const nlohmann::json d =
        Play({"--assets", assets.string(), "--script", dir.File("win.txt")}, 500);
    // The test stops here if the level was not won, as the missing ev_level_complete would then
    // fail for every provider and hide the cause.
    ASSERT_EQ(d["screen"], "end") << "the level was won";
    for (const char* provider : kProviders) {
        const bool text = std::string(provider) == "flurry" || std::string(provider) == "mytracker";
        // The first level is reported as 0, since the events count levels from zero.
        const nlohmann::json zero = text ? nlohmann::json("0") : nlohmann::json(0);
        // A set records that both events came, not how often or in which order.
        std::set<std::string> seen;
        for (const ProviderEvent& e : EventsOf(provider)) {
            if (e.name != "ev_level_start" && e.name != "ev_level_complete") continue;
            seen.insert(e.name);
            EXPECT_EQ(e.parameters["level"], zero) << provider << " " << e.name;
            EXPECT_EQ(e.parameters["screen_name"], "game") << provider << " " << e.name;
            EXPECT_EQ(e.parameters.size(), 5u) << provider << " " << e.parameters.dump();
        }
        EXPECT_EQ(seen, (std::set<std::string>{"ev_level_start", "ev_level_complete"})) << provider;
    }
}

/// A collector on 127.0.0.1 that keeps what it is sent, answering `status` after `delay`.
struct Collector {
    // Guards events, which the server's route fills while the game posts. A test takes it too
    // before it reads them.
    std::mutex mutex;
    std::vector<nlohmann::json> events;
    const int status;
    const std::chrono::milliseconds delay;
    nettest::LocalHttpServer server;  // last: it stops before what its routes use goes

    explicit Collector(int answer = 200, std::chrono::milliseconds wait = 0ms)
        : status(answer), delay(wait) {
        // The route keeps a pointer to this object, so a Collector must stay at one address for as
        // long as its server runs.
        server.Route("/events", [this](const nettest::LocalRequest& r) {
            std::lock_guard lock(mutex);
            // Only an answer of 200 keeps the batch; a failing collector records nothing.
            if (status == 200) {
                const nlohmann::json batch = nlohmann::json::parse(r.body);
                for (const auto& e : batch["events"])
                    events.push_back(e);
            }
            // The delay travels in the reply instead of being slept here, so the mutex is not held
            // while the game waits.
            return nettest::LocalReply{.status = status, .body = "{}", .delay = delay};
        });
        server.Start();
    }
};

TEST_F(AnalyticsEndToEndTest, EventsArriveAtALocalCollector) {
    Collector collector;
    const std::string url = collector.server.Url("/events");
    // A run too short for the first batch leaves it for the next, which plays long enough to
    // post as it goes.
    Play({"--analytics-url", url}, 30);
    EXPECT_TRUE(fs::exists(Data() / "analytics" / "collector_queue.jsonl"));
    // A restart sends no ev_first_open, so those that arrive can only come from the queue the
    // first run left behind. Autoplay supplies the level starts.
    Play({"--analytics-url", url, "--autoplay"}, 20000, kStart + kHour);
    std::lock_guard lock(collector.mutex);
    std::set<std::string> firstOpen, levels;
    // The server is still up at this point, hence the lock above. value() gives an empty text for
    // an event without a name, which matches neither test.
    for (const auto& e : collector.events) {
        if (e.value("name", "") == "ev_first_open") firstOpen.insert(e["provider"]);
        if (e.value("name", "") == "ev_level_start") levels.insert(e["provider"]);
    }
    const std::set<std::string> all(std::begin(kProviders), std::end(kProviders));
    EXPECT_EQ(firstOpen, all);
    EXPECT_EQ(levels, all);
}

TEST_F(AnalyticsEndToEndTest, ACollectorThatFailsHangsOrVanishesNeverStopsTheGame) {
    for (int status : {500, 200}) {
        // 200 after 20 s: it hangs past every time limit.
        Collector collector(status, status == 200 ? 20s : 0ms);
        const auto before = std::chrono::steady_clock::now();
        const nlohmann::json d = Play({"--analytics-url", collector.server.Url("/events")}, 600);
        EXPECT_EQ(d["frame"], 600);
        // The limit lies below the collector's 20 seconds, so a quit that waited for the answer
        // would fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - before, 15s) << "the quit waited for it";
    }

    // Stopped while the game runs.
    auto collector = std::make_unique<Collector>();
    const std::string url = collector->server.Url("/events");
    const std::string dump = dir.File("vanished.json");
    // SpawnBinary returns while the game runs, unlike RunBinary, so the test has to collect the
    // child itself with waitpid.
    pid_t child = support::SpawnBinary(
        {"--headless", "--autoplay", "--seed", "3", "--frames", "20000", "--data-dir",
         (dir.Path() / "vanished").string(), "--analytics-url", url, "--dump", dump},
        {.stderrFile = dir.File("vanished.err")});
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(100ms);
    collector.reset();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code has a meaning only when the process ended by itself, so a game killed by a
    // signal fails on the first half.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(dump))["frame"], 20000);
}

TEST_F(AnalyticsEndToEndTest, ProviderKeysStayOutOfTheLogAndTheFiles) {
    const fs::path assets = dir.Path() / "assets";
    fs::create_directories(assets);
    // The three keys share the ending KEY-7q, so one search per file finds any of them.
    std::ofstream(assets / "quorvel_analytics_settings.json")
        << R"({"FlurryKey": "FLURRY-KEY-7q", "AppmetricaKey": "METRICA-KEY-7q",
              "MyTrackerKey": "TRACKER-KEY-7q", "IsLoggerEnabled": false})";
    Play({"--assets", assets.string()}, 120);
    std::vector<fs::path> files = {Data() / "mergeline.log"};
    for (const char* provider : kProviders)
        files.push_back(Data() / "analytics" / (std::string(provider) + ".jsonl"));
    for (const fs::path& f : files) {
        std::ifstream in(f);
        // A file that could not be opened would read as empty and pass the search below without
        // showing anything.
        ASSERT_TRUE(in) << f;
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(text.find("KEY-7q"), std::string::npos) << f;
    }
}

// An installed copy whose assets lack the analytics settings stops at start-up with one line
// that names the file.
TEST_F(AnalyticsEndToEndTest, AMissingSettingsAssetStopsTheStartWithOneLineNamingTheFile) {
    const fs::path install = dir.Path() / "install";
    fs::create_directories(install);
    fs::copy(MERGELINE_ASSET_DIR, install / "assets", fs::copy_options::recursive);
    fs::remove(install / "assets" / "quorvel_analytics_settings.json");
    std::error_code ec;
    // A hard link cannot cross file systems. The error_code overload reports that without
    // throwing, and the binary is then copied instead.
    fs::create_hard_link(MERGELINE_BINARY, install / "mergeline", ec);
    if (ec) fs::copy_file(MERGELINE_BINARY, install / "mergeline");
    const std::string err = dir.File("missing.err");
    // The single quotes keep paths with spaces whole for the shell. Standard output is dropped,
    // and stderr goes to the file read below.
    const std::string command =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + (install / "mergeline").string() +
        "' --headless --frames 10 --data-dir '" + Data().string() + "' >/dev/null 2>'" + err + "'";
    // std::system returns a wait status and not the exit code itself, so it has to be unpacked
    // with the same macros as waitpid's.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(err);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.find("Dummy class") == std::string::npos) lines.push_back(line);
    }
    // The whole list is compared, so a second line of any other kind fails as surely as a wrong
    // message.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "mergeline: quorvel_analytics_settings.json: File not found - Quorvel "
                         "Analytics Settings.asset; Please, setup through Quorvel/Create Analytics "
                         "Settings menu"}));
}

}  // namespace
