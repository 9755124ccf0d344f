#pragma once

#include <string>

#include "services/quorvel_analytics/parameter_value.h"

namespace quorvel::analytics {

struct AnalyticsSettings;

/// The package's log and errors.
class IAnalyticsLogger {
public:
    virtual ~IAnalyticsLogger() = default;

    /// Raises QuorvelAnalyticsException: the settings asset is missing.
    [[noreturn]] virtual void ThrowNotSetupException() = 0;
    /// One sent event with its parameters.
    virtual void Log(const std::string& s, const Parameters& parameters) = 0;
    virtual void SetSettings(const AnalyticsSettings& analyticsSettings) = 0;
    /// "[IAnalytics] " and `s`.
    virtual void LogWithoutFormat(const std::string& s) = 0;

    /// Creates an error of type `E` with the message `s` and raises it.
    template <class E>
    [[noreturn]] void ThrowException(const std::string& s) {
        throw E(s);
    }
};

}  // namespace quorvel::analytics
