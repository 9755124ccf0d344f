// The five modules: each provider receives the hub's event in its own form, and the two that
// can be late (Flurry, Facebook) hold events until they are ready.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "services/quorvel_analytics/analytics_logger.h"
#include "services/quorvel_analytics/app_metrica_analytics.h"
#include "services/quorvel_analytics/facebook.h"
#include "services/quorvel_analytics/firebase_analytics.h"
#include "services/quorvel_analytics/flurry_analytics.h"
#include "services/quorvel_analytics/my_tracker_analytics.h"
#include "services/quorvel_analytics/regional_text.h"

#include "sdk/analytics/sdk_callback_pump.h"

namespace quorvel::analytics {
namespace {

// The value 3 differs from the name on purpose: the providers are expected to receive the text
// "test2", so a number 3 under "group" would mean the enum was sent by value.
enum class Group { test2 = 3 };

class ProviderModulesTest : public ::testing::Test {
protected:
    engine::MemoryPreferencesStore store;
    engine::World world;
    // Each test passes this one outbox to the providers it makes, so the observer installed in
    // SetUp sees all their calls in one sequence.
    std::shared_ptr<sdk::analytics::ProviderOutbox> outbox =
        std::make_shared<sdk::analytics::ProviderOutbox>(sdk::analytics::OutboxOptions{}, nullptr);
    std::vector<std::pair<std::string, nlohmann::json>> calls;
    AnalyticsLogger logger;

    // One value of each kind a parameter can carry here. 5'000'000'000 does not fit in 32 bits, so
    // a narrowing conversion would change it, and 0.5f is exact in binary, so it equals the JSON
    // number 0.5 without a tolerance.
    const Parameters event = {{"i", 3},
                              {"f", 0.5f},
                              {"s", "x"},
                              {"group", ParameterValue::Enum(Group::test2, "test2")},
                              {"l", std::int64_t{5'000'000'000}},
                              {"d", 0.0015}};

    // The preferences store and both Held lists are static and outlive a test, so each test points
    // them at its own store and empties them. Otherwise an event held by one test would be sent by
    // the next one's Initialize.
    void SetUp() override {
        engine::Prefs::SetStore(&store);
        FlurryAnalytics::Held().clear();
        Facebook::Held().clear();
        outbox->SetObserver([this](const std::string& provider, const nlohmann::json& call) {
            nlohmann::json c = call;
            // The time depends on when the call was made; with it left in, the comparisons of
            // whole JSON objects below could not name a fixed expected value.
            c.erase("time");
            calls.emplace_back(provider, c);
        });
    }
    // Prefs was given the address of a member, so it must let go before the fixture is destroyed.
    void TearDown() override { engine::Prefs::SetStore(nullptr); }

    /// The last call of `provider` named `call`.
    nlohmann::json Last(const std::string& provider, const std::string& call = "") const {
        // Searches from the newest call backwards, so setup calls and earlier loop passes do not
        // hide the latest match. An empty `call` accepts whatever the provider did last.
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->first == provider && (call.empty() || it->second["call"] == call))
                return it->second;
        }
        // Becomes a JSON null, which is why a test can check that a call never happened by
        // comparing the result with nullptr.
        return nullptr;
    }
    // Lists the provider's calls oldest first as "call name", or just "call" when there is no
    // name, for example "LogEvent early" and "Build". Comparing the whole list checks order as
    // well as absence of extra calls.
    std::vector<std::string> CallsOf(const std::string& provider) const {
        std::vector<std::string> out;
        for (const auto& [p, c] : calls) {
            if (p == provider)
                out.push_back(c["call"].get<std::string>() +
                              (c.contains("name") ? " " + c["name"].get<std::string>() : ""));
        }
        return out;
    }
};

// Here the parameters form a JSON array, so their order counts: sorted by key, not as written in
// `event`. Both integer widths arrive as "long", float and double both as "double", and the enum
// as a string.
TEST_F(ProviderModulesTest, FirebaseGetsTypedParametersInMapOrder) {
    FirebaseAnalytics firebase(outbox);
    firebase.Send("e", event);
    EXPECT_EQ(Last("firebase"), nlohmann::json::parse(R"({"call":"LogEvent","name":"e",
        "parameters":[{"name":"d","double":0.0015},{"name":"f","double":0.5},
                      {"name":"group","string":"test2"},{"name":"i","long":3},
                      {"name":"l","long":5000000000},{"name":"s","string":"x"}]})"));
}

TEST_F(ProviderModulesTest, FlurryAndMyTrackerGetTextsInTheRegionalFormat) {
    // The providers are made anew for each separator. Flurry also logs sample events while
    // initializing, but "e" is sent afterwards, so Last still finds it.
    for (char separator : {'.', ','}) {
        FlurryAnalytics flurry(outbox, "flurry-key", logger, separator);
        MyTrackerAnalytics tracker(outbox, "tracker-key", separator);
        flurry.Initialize();
        tracker.Initialize();
        flurry.Send("e", event);
        tracker.Send("e", event);
        const std::string half = separator == ',' ? "0,5" : "0.5";
        const std::string small = separator == ',' ? "0,0015" : "0.0015";
        // Only the fractional values change with the separator. The integers stay bare digits,
        // with no grouping even in 5000000000.
        const nlohmann::json texts = {{"d", small}, {"f", half},         {"group", "test2"},
                                      {"i", "3"},   {"l", "5000000000"}, {"s", "x"}};
        EXPECT_EQ(Last("flurry", "LogEvent"),
                  (nlohmann::json{{"call", "LogEvent"}, {"name", "e"}, {"parameters", texts}}));
        EXPECT_EQ(Last("mytracker", "TrackEvent"),
                  (nlohmann::json{{"call", "TrackEvent"}, {"name", "e"}, {"parameters", texts}}));
    }
}

TEST_F(ProviderModulesTest, RegionalTextsKeepSevenSignificantDigitsForFloats) {
    struct Case {
        ParameterValue value;
        const char* point;
        const char* comma;
    };
    // 1234567 has exactly seven digits and stays plain; 12345678 has eight, so it is rounded to
    // 1.234568 and takes an exponent of 7. The string "1.5" keeps its point under both separators,
    // because only numbers are formatted.
    const Case cases[] = {
        {0.0015f, "0.0015", "0,0015"},
        {1234567.0f, "1234567", "1234567"},
        {12345678.0f, "1.234568E+07", "1,234568E+07"},
        {0.1f, "0.1", "0,1"},
        {-2.5, "-2.5", "-2,5"},
        {std::int32_t{-7}, "-7", "-7"},
        {"1.5", "1.5", "1.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RegionalText::Of(c.value, '.'), c.point);
        EXPECT_EQ(RegionalText::Of(c.value, ','), c.comma);
    }
}

// Facebook must be initialized and the world stepped before Send, or the event would be held
// instead of logged. Unlike the text providers, these two keep numbers as JSON numbers; only the
// enum turns into its text.
TEST_F(ProviderModulesTest, TypedProvidersGetTheMapAsItIs) {
    Facebook facebook(outbox);
    facebook.Initialize();
    world.Step(1.0f / 60.0f);  // the SDK's completion
    AppMetricaAnalytics metrica(outbox, "metrica-key");
    metrica.Initialize();
    facebook.Send("e", event);
    metrica.Send("e", event);
    const nlohmann::json typed = {{"d", 0.0015}, {"f", 0.5},          {"group", "test2"},
                                  {"i", 3},      {"l", 5000000000LL}, {"s", "x"}};
    EXPECT_EQ(Last("facebook", "LogAppEvent"), (nlohmann::json{{"call", "LogAppEvent"},
                                                               {"name", "e"},
                                                               {"parameters", typed},
                                                               {"valueToSum", nullptr}}));
    EXPECT_EQ(Last("appmetrica", "ReportEvent"),
              (nlohmann::json{{"call", "ReportEvent"}, {"name", "e"}, {"parameters", typed}}));
    EXPECT_NE(world.Find("Appmetrica"), nullptr) << "the provider's own scene object";
}

// An event sent before Initialize waits in the static Held list. Initialize first runs the whole
// setup, sample events included, and only then sends what was held, so "LogEvent early" must come
// last.
TEST_F(ProviderModulesTest, FlurrySetsItselfUpInOrderAndSendsWhatItHeld) {
    FlurryAnalytics flurry(outbox, "flurry-key", logger, '.');
    flurry.Send("early", {{"a", 1}});
    EXPECT_EQ(FlurryAnalytics::Held().size(), 1u);
    flurry.Initialize();
    EXPECT_EQ(CallsOf("flurry"),
              (std::vector<std::string>{
                  "Build", "SetAge", "SetGender", "SetReportLocation", "AddUserPropertyValue",
                  "SetMessagingListener", "LogEvent Flurry Sample Event",
                  "LogTimedEvent Flurry Sample Timed Event",
                  "EndTimedEvent Flurry Sample Timed Event", "LogEvent early"}));
    EXPECT_TRUE(FlurryAnalytics::Held().empty());
    EXPECT_EQ(Last("flurry", "Build")["logLevel"], 2);
}

TEST_F(ProviderModulesTest, FacebookHoldsUntilActivatedAndQueriesTheAppLinkOnASecondStart) {
    {
        Facebook facebook(outbox);
        int ready = 0;
        engine::Connection c = facebook.AddOnInitialize([&] { ++ready; });
        facebook.Initialize();
        // Initialize has already been called, yet the event is still held: what opens the gate is
        // the callback delivered by the next world step, not the call itself.
        facebook.Send("early", {{"a", 1}});
        EXPECT_EQ(ready, 0) << "ready only from the SDK's callback";
        EXPECT_EQ(Last("facebook", "LogAppEvent"), nullptr);
        world.Step(1.0f / 60.0f);
        EXPECT_EQ(ready, 1);
        EXPECT_EQ(CallsOf("facebook"),
                  (std::vector<std::string>{"Init", "ActivateApp", "LogAppEvent early",
                                            "FetchDeferredAppLinkData"}));
        // This stored flag is what the second start finds. It makes the difference between
        // FetchDeferredAppLinkData in the first list and GetAppLink in the second.
        EXPECT_EQ(engine::Prefs::GetInt(Facebook::kFbInitKey), 1);
    }
    // Only the recorded calls are cleared. The preferences store stays, so the next Facebook
    // object behaves like a later start of the same installation.
    calls.clear();
    Facebook again(outbox);
    again.Initialize();
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);  // the app link's answer
    EXPECT_EQ(CallsOf("facebook"),
              (std::vector<std::string>{"Init", "ActivateApp", "GetAppLink", "ClearAppLink"}));
}

// All three keys contain the word "secret", so one search per recorded call covers them. MyTracker
// reports only that a key was present, through withKey.
TEST_F(ProviderModulesTest, NoProviderLineCarriesAKey) {
    FlurryAnalytics flurry(outbox, "flurry-secret", logger, '.');
    MyTrackerAnalytics tracker(outbox, "tracker-secret", '.');
    AppMetricaAnalytics metrica(outbox, "metrica-secret");
    flurry.Initialize();
    tracker.Initialize();
    metrica.Initialize();
    // With no calls the loop below would check nothing and still pass.
    ASSERT_FALSE(calls.empty());
    for (const auto& [provider, call] : calls) {
        EXPECT_EQ(call.dump().find("secret"), std::string::npos) << provider << call.dump();
    }
    EXPECT_EQ(Last("mytracker", "Init")["withKey"], true);
}

// The last constructor argument selects the editor mode. Even Init must be absent, so the list is
// expected to be empty rather than merely free of events.
TEST_F(ProviderModulesTest, InTheEditorMyTrackerIsNeitherInitialisedNorCalled) {
    MyTrackerAnalytics tracker(outbox, "k", '.', true);
    tracker.Initialize();
    tracker.Send("e", event);
    EXPECT_TRUE(CallsOf("mytracker").empty());
}

}  // namespace
}  // namespace quorvel::analytics
