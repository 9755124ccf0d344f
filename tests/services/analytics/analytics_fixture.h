#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/notification.h"
#include "engine/platform/wall_clock.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "services/quorvel_analytics/analytics.h"
#include "services/quorvel_analytics/i_analytics_module.h"
#include "services/quorvel_analytics/i_session_manager.h"

namespace quorvel::analytics::testing {

/// A provider module that records what reaches it; ready at once unless told to wait.
class RecordingModule : public IAnalyticsModule {
public:
    struct Event {
        std::string name;
        Parameters parameters;
    };

    explicit RecordingModule(std::vector<std::string>* journal = nullptr, bool readyAtOnce = true)
        : journal_(journal), readyAtOnce_(readyAtOnce) {}

    void Initialize() override {
        if (readyAtOnce_) ready_.Raise();
    }
    void Send(const std::string& s, const Parameters& parameters) override {
        events.push_back({s, parameters});
        if (journal_) journal_->push_back(s);
    }
    engine::Connection AddOnInitialize(std::function<void()> callback) override {
        return ready_.Connect(std::move(callback));
    }
    void RemoveOnInitialize(engine::Connection& c) override { c.Disconnect(); }
    /// Reports ready now (a provider that answers later).
    void ReportReady() { ready_.Raise(); }

    std::vector<Event> events;

private:
    std::vector<std::string>* journal_;
    bool readyAtOnce_;
    engine::Notification<> ready_;
};

/// A session counter with a set answer.
class FixedSessions : public ISessionManager {
public:
    std::int32_t GetSessionNumber() const override { return number; }
    bool ShouldSendSessionStart() const override { return counted; }

    std::int32_t number = 1;
    bool counted = true;
};

/// A hub over recording modules, an in-memory store and a fixed calendar clock.
class AnalyticsFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t kHour = 3600 * 1000;
    static constexpr std::int64_t kStart = 1'798'761'600'000;  // 2027-01-01 00:00:00 UTC

    engine::MemoryPreferencesStore store;
    std::shared_ptr<FixedSessions> sessions = std::make_shared<FixedSessions>();
    std::string screen = "game";
    std::vector<std::string> journal;  // what the hub did, in order
    std::vector<RecordingModule*> modules;

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        engine::WallClock::SetFixed(kStart);
    }
    void TearDown() override {
        engine::Prefs::SetStore(nullptr);
        engine::WallClock::Reset();
    }

    /// A new hub (a new process on the same install), with `count` modules; those after
    /// `readyAtOnce` report ready only when told.
    std::unique_ptr<Analytics> MakeHub(int count = 2, int readyAtOnce = 99) {
        modules.clear();
        AnalyticsDependencies deps;
        deps.currentScreen = [this] { return screen; };
        deps.sessionManager = sessions;
        deps.settings = AnalyticsSettings{};
        deps.makeModules = [this, count, readyAtOnce] {
            std::vector<std::unique_ptr<IAnalyticsModule>> list;
            for (int i = 0; i < count; ++i) {
                auto m =
                    std::make_unique<RecordingModule>(i == 0 ? &journal : nullptr, i < readyAtOnce);
                modules.push_back(m.get());
                list.push_back(std::move(m));
            }
            return list;
        };
        return std::make_unique<Analytics>(std::move(deps));
    }

    /// A hub made and initialised, its ready callback in the journal.
    std::unique_ptr<Analytics> Start() {
        auto hub = MakeHub();
        ready = hub->AddOnInitialize([this] { journal.push_back("OnInitialize"); });
        hub->Initialize();
        return hub;
    }

    engine::Connection ready;
};

}  // namespace quorvel::analytics::testing
