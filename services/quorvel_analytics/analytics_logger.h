#pragma once

#include <string>

#include "services/quorvel_analytics/i_analytics_logger.h"

namespace quorvel::analytics {

/// Writes the package's lines only while the settings' IsLoggerEnabled is set.
class AnalyticsLogger : public IAnalyticsLogger {
public:
    static constexpr const char* kPrefix = "[IAnalytics] ";
    /// The two lines of the missing-settings error, each ended by a line break.
    static constexpr const char* kNotSetupMessage =
        "File not found - Quorvel Analytics Settings.asset\n"
        "Please, setup through Quorvel/Create Analytics Settings menu\n";

    [[noreturn]] void ThrowNotSetupException() override;
    /// "{0} : {1}" per parameter, then "[IAnalytics] Send: {0} params {1}".
    void Log(const std::string& s, const Parameters& parameters) override;
    void SetSettings(const AnalyticsSettings& analyticsSettings) override;
    void LogWithoutFormat(const std::string& s) override;

    bool Enabled() const { return enabled_; }

private:
    bool enabled_ = false;
};

}  // namespace quorvel::analytics
