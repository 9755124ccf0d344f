/*
 * Sends events to the Flurry agent as regional text. Events the agent is not ready for collect in
 * a class-wide list, which Initialize empties once the agent is built and the user data and
 * listener are set, before it raises the ready notification.
 */
#include "services/quorvel_analytics/flurry_analytics.h"

#include "services/quorvel_analytics/regional_text.h"

namespace quorvel::analytics {

FlurryAnalytics::FlurryAnalytics(std::shared_ptr<sdk::analytics::ProviderOutbox> outbox,
                                 std::string flurryKey, IAnalyticsLogger& logger,
                                 char decimalSeparator)
    : agent_(std::move(outbox)),
      flurryKey_(std::move(flurryKey)),
      logger_(logger),
      decimalSeparator_(decimalSeparator) {}

void FlurryAnalytics::Initialize() {
    agent_.Build({.crashReporting = true, .logEnabled = true, .logLevel = 2, .messaging = true},
                 flurryKey_);
    logger_.LogWithoutFormat("AgentVersion: " + std::to_string(agent_.GetAgentVersion()));
    logger_.LogWithoutFormat("ReleaseVersion: " + agent_.GetReleaseVersion());
    agent_.SetAge(36);
    agent_.SetGender(sdk::analytics::FlurryAgent::kFemale);
    agent_.SetReportLocation(true);
    agent_.AddUserPropertyValue(sdk::analytics::FlurryAgent::kRegisteredUserProperty, "True");
    agent_.SetMessagingListener(&listener_);
    agent_.LogEvent(kSampleEvent);
    agent_.LogTimedEvent(kSampleTimedEvent, {{"Author", "Flurry"}, {"Status", "Registered"}});
    agent_.EndTimedEvent(kSampleTimedEvent);
    std::vector<HeldEvent> held;
    // Swapping empties the shared list before sending, so each held event is taken from it once.
    held.swap(held_);
    for (const HeldEvent& e : held) {
        // An entry without a map goes out by name alone; Send itself always stores a map.
        if (e.parameters) {
            agent_.LogEvent(e.name, *e.parameters);
        } else {
            agent_.LogEvent(e.name);
        }
    }
    RaiseInitialized();
}

void FlurryAnalytics::Send(const std::string& s, const Parameters& parameters) {
    std::map<std::string, std::string> text = RegionalText::Of(parameters, decimalSeparator_);
    try {
        agent_.LogEvent(s, text);
    } catch (const sdk::analytics::FlurryNotReadyError&) {
        // Reached only when the agent has refused the event; the numbers are already formatted, so
        // sending later needs no separator.
        held_.push_back({s, std::move(text)});
    }
}

}  // namespace quorvel::analytics
