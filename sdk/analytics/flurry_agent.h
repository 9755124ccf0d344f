#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "sdk/analytics/provider_outbox.h"

namespace sdk::analytics {

/// What Flurry raises when it is called before its agent is built (its null reference).
class FlurryNotReadyError : public std::logic_error {
public:
    FlurryNotReadyError() : std::logic_error("Flurry agent is not built") {}
};

/// Flurry's messaging callbacks.
class IFlurryMessagingListener {
public:
    virtual ~IFlurryMessagingListener() = default;
    /// Each returns whether the game handled the message.
    virtual bool OnNotificationReceived(const std::string& title) = 0;
    virtual bool OnNotificationClicked(const std::string& title) = 0;
    virtual void OnNotificationCancelled(const std::string& title) = 0;
    virtual void OnTokenRefresh(const std::string& token) = 0;
    virtual void OnNonFlurryNotificationReceived() = 0;
};

/// How the Flurry agent is built.
struct FlurryAgentOptions {
    bool crashReporting = false;
    bool logEnabled = false;
    int logLevel = 0;  // 2: verbose
    bool messaging = false;
};

/// Our Flurry client. Every call is one line: {"call":..., ...}; events carry a text map
/// ("LogEvent", "LogTimedEvent" with "parameters", "EndTimedEvent"). Events before Build raise
/// FlurryNotReadyError.
class FlurryAgent {
public:
    static constexpr const char* kProvider = "flurry";
    static constexpr int kAgentVersion = 1300;
    static constexpr const char* kReleaseVersion = "13.0.0";
    static constexpr const char* kRegisteredUserProperty = "Flurry.RegisteredUser";
    static constexpr int kFemale = 1;

    explicit FlurryAgent(std::shared_ptr<ProviderOutbox> outbox);
    ~FlurryAgent();
    FlurryAgent(const FlurryAgent&) = delete;
    FlurryAgent& operator=(const FlurryAgent&) = delete;

    /// The process's built agent, or nothing: Flurry is reached directly by name on a phone,
    /// as the start-up sequencer does for its user property.
    static FlurryAgent* Current() { return current_; }

    /// Builds the agent; the key itself is never written anywhere.
    void Build(const FlurryAgentOptions& options, const std::string& apiKey);
    bool IsBuilt() const { return built_; }
    int GetAgentVersion() const { return kAgentVersion; }
    std::string GetReleaseVersion() const { return kReleaseVersion; }
    void SetAge(int age);
    void SetGender(int gender);
    void SetReportLocation(bool report);
    void AddUserPropertyValue(const std::string& property, const std::string& value);
    void SetMessagingListener(IFlurryMessagingListener* listener);
    IFlurryMessagingListener* MessagingListener() const { return listener_; }

    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
    void LogTimedEvent(const std::string& name,
                       const std::map<std::string, std::string>& parameters);
    void EndTimedEvent(const std::string& name);

private:
    void Record(nlohmann::json call);
    void RequireBuilt() const;

    inline static FlurryAgent* current_ = nullptr;
    std::shared_ptr<ProviderOutbox> outbox_;
    IFlurryMessagingListener* listener_ = nullptr;
    bool built_ = false;
};

}  // namespace sdk::analytics
