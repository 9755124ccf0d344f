#pragma once

#include "services/quorvel_ads/i_ads_logger.h"

namespace quorvel::ads {

/// The ads package's log on the platform log; silent until settings enable it.
class AdsLogger : public IAdsLogger {
public:
    static constexpr const char* kNotFound = "File not found - Quorvel Ads Settings.asset\n";
    static constexpr const char* kSetup =
        "Please, setup through Quorvel/Create Ads Settings menu\n";

    [[noreturn]] void ThrowNotSetupException(const std::string& file) override;
    void SetSettings(const QuorvelAdsSettings& adsSettings) override {
        enabled_ = adsSettings.IsLoggerEnabled;
    }
    void LogWithoutFormat(const std::string& s) override;

private:
    bool enabled_ = false;
};

}  // namespace quorvel::ads
