#pragma once

#include <string>

#include "services/quorvel_ads/quorvel_ads_settings.h"

namespace quorvel::ads {

/// The ads package's log and its configuration error.
class IAdsLogger {
public:
    virtual ~IAdsLogger() = default;

    /// Throws QuorvelAdsException: the settings asset `file` is missing.
    [[noreturn]] virtual void ThrowNotSetupException(const std::string& file) = 0;
    virtual void SetSettings(const QuorvelAdsSettings& adsSettings) = 0;
    /// Writes "[IAds] " + s when the settings enable the logger.
    virtual void LogWithoutFormat(const std::string& s) = 0;
};

}  // namespace quorvel::ads
