/*
 * Records Flurry calls in a shared outbox, with Build as the gate for events: the event methods
 * throw until it has run, while the setters record at any time. Build also makes the agent the
 * process-wide current one, and the destructor withdraws it.
 */
#include "sdk/analytics/flurry_agent.h"

namespace sdk::analytics {

FlurryAgent::FlurryAgent(std::shared_ptr<ProviderOutbox> outbox) : outbox_(std::move(outbox)) {}

FlurryAgent::~FlurryAgent() {
    // Another agent built later may have taken this place, so only the agent still registered
    // clears it.
    if (current_ == this) current_ = nullptr;
}

void FlurryAgent::Record(nlohmann::json call) {
    outbox_->Record(kProvider, std::move(call));
}

void FlurryAgent::RequireBuilt() const {
    // Callers run this check before recording, so a refused event leaves no line in the outbox.
    if (!built_) throw FlurryNotReadyError();
}

void FlurryAgent::Build(const FlurryAgentOptions& options, const std::string& apiKey) {
    built_ = true;
    // The last agent built wins; an earlier one stays usable but is no longer the current one.
    current_ = this;
    Record({{"call", "Build"},
            {"crashReporting", options.crashReporting},
            {"logEnabled", options.logEnabled},
            {"logLevel", options.logLevel},
            {"messaging", options.messaging},
            {"withKey", !apiKey.empty()}});
}

void FlurryAgent::SetAge(int age) {
    Record({{"call", "SetAge"}, {"age", age}});
}

void FlurryAgent::SetGender(int gender) {
    Record({{"call", "SetGender"}, {"gender", gender}});
}

void FlurryAgent::SetReportLocation(bool report) {
    Record({{"call", "SetReportLocation"}, {"report", report}});
}

void FlurryAgent::AddUserPropertyValue(const std::string& property, const std::string& value) {
    Record({{"call", "AddUserPropertyValue"}, {"property", property}, {"value", value}});
}

void FlurryAgent::SetMessagingListener(IFlurryMessagingListener* listener) {
    // Kept as a bare pointer and not owned. Passing null removes the listener and is recorded with
    // "set" as false.
    listener_ = listener;
    Record({{"call", "SetMessagingListener"}, {"set", listener != nullptr}});
}

void FlurryAgent::LogEvent(const std::string& name) {
    RequireBuilt();
    Record({{"call", "LogEvent"}, {"name", name}});
}

void FlurryAgent::LogEvent(const std::string& name,
                           const std::map<std::string, std::string>& parameters) {
    RequireBuilt();
    // The record is built by a function holding its own copies of the name and map; LogTimedEvent
    // builds its record at once instead.
    outbox_->Record(kProvider, [name, parameters] {
        return nlohmann::json{{"call", "LogEvent"}, {"name", name}, {"parameters", parameters}};
    });
}

void FlurryAgent::LogTimedEvent(const std::string& name,
                                const std::map<std::string, std::string>& parameters) {
    RequireBuilt();
    Record({{"call", "LogTimedEvent"}, {"name", name}, {"parameters", parameters}});
}

void FlurryAgent::EndTimedEvent(const std::string& name) {
    RequireBuilt();
    Record({{"call", "EndTimedEvent"}, {"name", name}});
}

}  // namespace sdk::analytics
