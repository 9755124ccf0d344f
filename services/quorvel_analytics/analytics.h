#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/notification.h"
#include "services/quorvel_analytics/analytics_logger.h"
#include "services/quorvel_analytics/analytics_settings.h"
#include "services/quorvel_analytics/i_analytics.h"
#include "services/quorvel_analytics/i_analytics_module.h"
#include "services/quorvel_analytics/i_session_manager.h"

#include "sdk/analytics/i_collector_transport.h"
#include "sdk/analytics/provider_outbox.h"

namespace quorvel::analytics {

/// What the hub is built from.
struct AnalyticsDependencies {
    /// The current screen's name (the game's current-screen holder); empty: none, which the
    /// hub refuses to send as "screen_name".
    std::function<std::string()> currentScreen;
    std::shared_ptr<ISessionManager> sessionManager;
    /// The settings; nothing: read from the settings asset.
    std::optional<AnalyticsSettings> settings;
    /// The folder of the providers' files ("<folder>/<provider>.jsonl"); empty: no files.
    std::string analyticsFolder;
    /// Replaces the settings' collector address when not empty.
    std::string collectorUrl;
    /// How batches reach the collector; empty: no delivery.
    std::shared_ptr<sdk::analytics::ICollectorTransport> transport;
    /// Makes a new client id; empty: a random one.
    std::function<std::string()> makeClientId;
    /// Replaces the five provider modules (tests); empty: the five, in their order.
    std::function<std::vector<std::unique_ptr<IAnalyticsModule>>()> makeModules;
};

/// The analytics hub: counts each event, adds the base parameters and hands it to every
/// provider module in order; sends first open, session start and the day-after retention
/// once its modules are ready.
class Analytics : public IAnalytics {
public:
    static constexpr const char* kClientIdKey = "Analytics.ClientId";
    static constexpr const char* kIsFirstLaunchKey = "Analytics.IsFirstLaunch";
    static constexpr const char* kRetentionKey = "Retention.TargetDateTime";
    static constexpr std::size_t kSentLogLimit = 2000;

    /// One event as the modules received it (the dump, the developer view).
    struct SentEvent {
        std::string name;
        Parameters parameters;
    };

    /// Loads the settings (a missing asset raises QuorvelAnalyticsException) and reads, or
    /// makes, the client id.
    explicit Analytics(AnalyticsDependencies dependencies);
    ~Analytics() override;

    void Initialize() override;
    void Send(const std::string& s, Parameters parameters, bool withoutBaseParameters) override;
    void Send(const std::string& s, bool withoutBaseParameters) override;
    bool ShouldSendSessionStart() const override;
    bool GetIsFirstLaunch() const override;
    void SetIsFirstLaunch(bool value) override;
    engine::Connection AddOnInitialize(std::function<void()> callback) override;
    void RemoveOnInitialize(engine::Connection& connection) override { connection.Disconnect(); }

    const std::string& ClientId() const { return clientId_; }
    const AnalyticsSettings& Settings() const { return settings_; }
    /// The events sent in this run, oldest first (the latest kSentLogLimit).
    const std::deque<SentEvent>& SentEvents() const { return sent_; }
    /// Where the providers' calls go (tests wait on it).
    sdk::analytics::ProviderOutbox& Outbox() { return *outbox_; }
    /// The modules once Initialize has built them, in order.
    const std::vector<std::unique_ptr<IAnalyticsModule>>& Modules() const { return modules_; }

protected:
    /// Adds "client_id", "count", "session_number" and "screen_name" unless told not to; a
    /// caller's parameter of one of these names is refused (std::invalid_argument).
    virtual void CommonParameters(const std::string& eventName, Parameters& parameters,
                                  bool withoutBaseParameters, std::int32_t count);

private:
    void OnModuleInitialized();
    void CheckRetention();
    void Deliver(const std::string& s, const Parameters& parameters);
    std::vector<std::unique_ptr<IAnalyticsModule>> MakeModules();
    /// The pending retention moment (universal seconds), or nothing.
    std::optional<std::int64_t> RetentionTarget() const;

    AnalyticsDependencies deps_;
    AnalyticsLogger logger_;
    AnalyticsSettings settings_;
    std::string clientId_;
    std::shared_ptr<sdk::analytics::ProviderOutbox> outbox_;
    std::vector<std::unique_ptr<IAnalyticsModule>> modules_;
    std::vector<engine::Connection> moduleConnections_;
    std::deque<SentEvent> held_;  // sent before the modules existed (the latest kSentLogLimit)
    std::deque<SentEvent> sent_;
    engine::Notification<> onInitialize_;
    std::size_t initializedModules_ = 0;
    bool initializeCalled_ = false;
};

}  // namespace quorvel::analytics
