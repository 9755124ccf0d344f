#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace quorvel::analytics {

/// The analytics settings asset ("Quorvel Analytics Settings").
struct AnalyticsSettings {
    static constexpr const char* kResourceName = "Quorvel Analytics Settings";
    /// The file that holds it, under the assets folder.
    static constexpr const char* kFileName = "quorvel_analytics_settings.json";

    std::string FlurryKey;
    std::string AppmetricaKey;
    std::string MyTrackerKey;
    bool IsLoggerEnabled = false;

    // Delivery of the providers' calls to a collector (none while the address is empty).
    std::string CollectorUrl;
    std::size_t CollectorQueueLimit = 2000;
    std::size_t CollectorBatchSize = 50;
    std::chrono::milliseconds CollectorTimeout{3000};

    /// Reads the asset. A missing file raises QuorvelAnalyticsException with the package's
    /// two-line message; a malformed one an AssetError naming the file and the field.
    static AnalyticsSettings Load();
};

}  // namespace quorvel::analytics
