#pragma once

#include <string>

namespace engine {
class Container;
class World;
}  // namespace engine

namespace scenes {

/// Where the analytics providers' calls go, set by the app before the services are bound.
struct AnalyticsDelivery {
    std::string dataDir;       // the providers' files go to "<dataDir>/analytics/"; empty: none
    std::string collectorUrl;  // replaces the settings' address when not empty
};
void SetAnalyticsDelivery(AnalyticsDelivery delivery);

/// Binds the session counter and the analytics hub. A missing settings asset fails the first
/// resolve with one line naming the file.
void BindAnalytics(engine::Container& container);

}  // namespace scenes
