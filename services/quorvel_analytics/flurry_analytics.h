#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/quorvel_analytics/i_analytics_logger.h"
#include "services/quorvel_analytics/module_base.h"
#include "services/quorvel_analytics/my_messaging_listener.h"

#include "sdk/analytics/flurry_agent.h"

namespace quorvel::analytics {

/// The Flurry module: builds the agent, sets the user up, then sends text maps. Events that
/// arrive before the agent is built are held, class-wide, and sent at initialisation.
class FlurryAnalytics : public ModuleBase {
public:
    static constexpr const char* kSampleEvent = "Flurry Sample Event";
    static constexpr const char* kSampleTimedEvent = "Flurry Sample Timed Event";

    /// One held event: its name and text map (or none).
    struct HeldEvent {
        std::string name;
        std::optional<std::map<std::string, std::string>> parameters;
    };

    FlurryAnalytics(std::shared_ptr<sdk::analytics::ProviderOutbox> outbox, std::string flurryKey,
                    IAnalyticsLogger& logger, char decimalSeparator);

    void Initialize() override;
    void Send(const std::string& s, const Parameters& parameters) override;

    /// The agent (tests; the start-up sequencer's user property goes straight to it).
    sdk::analytics::FlurryAgent& Agent() { return agent_; }
    static std::vector<HeldEvent>& Held() { return held_; }

private:
    inline static std::vector<HeldEvent> held_;
    sdk::analytics::FlurryAgent agent_;
    std::string flurryKey_;
    IAnalyticsLogger& logger_;
    char decimalSeparator_;
    MyMessagingListener listener_;
};

}  // namespace quorvel::analytics
