/*
 * Writes messages to the platform log only while settings enable it; the exception for missing
 * settings is thrown either way.
 */
#include "services/quorvel_ads/ads_logger.h"

#include "engine/core/log.h"
#include "services/quorvel_ads/quorvel_ads_exception.h"

namespace quorvel::ads {

void AdsLogger::ThrowNotSetupException(const std::string& file) {
    throw QuorvelAdsException(std::string(kNotFound) + kSetup, file);
}

void AdsLogger::LogWithoutFormat(const std::string& s) {
    if (enabled_) engine::Log::Info("[IAds] " + s);
}

}  // namespace quorvel::ads
