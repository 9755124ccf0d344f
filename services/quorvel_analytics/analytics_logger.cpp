/*
 * Formats analytics log lines and writes them behind one flag, which stays off until SetSettings
 * copies it from the settings.
 */
#include "services/quorvel_analytics/analytics_logger.h"

#include "engine/core/log.h"
#include "services/quorvel_analytics/analytics_settings.h"
#include "services/quorvel_analytics/quorvel_analytics_exception.h"

namespace quorvel::analytics {

// Does not depend on the flag, so it works on a logger that has no settings yet.
void AnalyticsLogger::ThrowNotSetupException() {
    ThrowException<QuorvelAnalyticsException>(kNotSetupMessage);
}

void AnalyticsLogger::Log(const std::string& s, const Parameters& parameters) {
    // Leaves before any text is built.
    if (!enabled_) return;
    std::string lines;
    for (const auto& [name, value] : parameters) {
        lines += engine::Format("{0} : {1}", name, value.ToString()) + "\n";
    }
    engine::Log::Info(engine::Format("[IAnalytics] Send: {0} params {1}", s, lines));
}

void AnalyticsLogger::SetSettings(const AnalyticsSettings& analyticsSettings) {
    enabled_ = analyticsSettings.IsLoggerEnabled;
}

void AnalyticsLogger::LogWithoutFormat(const std::string& s) {
    if (enabled_) engine::Log::Info(kPrefix + s);
}

}  // namespace quorvel::analytics
