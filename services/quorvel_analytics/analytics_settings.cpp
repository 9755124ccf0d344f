/*
 * Fills the analytics settings from a JSON asset, giving each absent field its default and each
 * number a range.
 */
#include "services/quorvel_analytics/analytics_settings.h"

#include "engine/assets/asset_reader.h"
#include "services/quorvel_analytics/analytics_logger.h"

namespace quorvel::analytics {

AnalyticsSettings AnalyticsSettings::Load() {
    // A temporary logger will do, since the throw needs no settings; it does not return, so
    // reading starts only when the file exists.
    if (!engine::Assets::Exists(kFileName)) AnalyticsLogger().ThrowNotSetupException();
    const nlohmann::json json = engine::Assets::ReadJson(kFileName);
    engine::JsonReader r(kFileName, json);
    AnalyticsSettings s;
    s.FlurryKey = r.String("FlurryKey", "");
    s.AppmetricaKey = r.String("AppmetricaKey", "");
    s.MyTrackerKey = r.String("MyTrackerKey", "");
    s.IsLoggerEnabled = r.Bool("IsLoggerEnabled", false);
    s.CollectorUrl = r.String("CollectorUrl", "");
    // The lower bound of 1 matters for the cast: -1 would turn into a huge unsigned size.
    s.CollectorQueueLimit = static_cast<std::size_t>(
        r.Int("CollectorQueueLimit", 2000, {1, 1000000, "events waiting for the collector"}));
    s.CollectorBatchSize =
        static_cast<std::size_t>(r.Int("CollectorBatchSize", 50, {1, 10000, "events per post"}));
    s.CollectorTimeout = std::chrono::milliseconds(
        r.Int("CollectorTimeoutMs", 3000, {100, 60000, "time limit of one post, ms"}));
    return s;
}

}  // namespace quorvel::analytics
