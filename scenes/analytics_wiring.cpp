/*
 * Binds the session counter and the analytics hub, and gathers what the hub needs from the run's
 * options and the container. SetAnalyticsDelivery only stores the options; the hub's provider
 * reads them when it runs, so they must be set before the first resolve. A malformed collector
 * address turns posting off with a warning, while a failure in the analytics package is rethrown
 * as a one-line error naming the settings file.
 */
#include "scenes/analytics_wiring.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/net/http_request.h"
#include "engine/platform/wall_clock.h"
#include "game/startup/i_current_screen.h"
#include "game/startup/splash_starter.h"
#include "services/quorvel_ads/placement_type.h"
#include "services/quorvel_analytics/analytics.h"
#include "services/quorvel_analytics/analytics_settings.h"
#include "services/quorvel_analytics/client_id.h"
#include "services/quorvel_analytics/quorvel_analytics_exception.h"
#include "services/quorvel_analytics/session_manager.h"
#include "services/quorvel_remote/i_remote.h"

#include "sdk/analytics/flurry_agent.h"
#include "sdk/analytics/http_collector_transport.h"

namespace scenes {

namespace qa = quorvel::analytics;

namespace {

AnalyticsDelivery delivery;

// The package's two-line message as one start-up line that names the file.
std::string OneLine(const std::string& message) {
    // A line break becomes "; " only after text that does not end in a space, so blank lines add
    // nothing: "a\n\nb\n" turns into "a; b; " and is trimmed to "a; b".
    std::string line;
    for (char c : message) {
        if (c != '\n') {
            line += c;
        } else if (!line.empty() && line.back() != ' ') {
            line += "; ";
        }
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == ';'))
        line.pop_back();
    return line;
}

}  // namespace

void SetAnalyticsDelivery(AnalyticsDelivery d) {
    delivery = std::move(d);
}

void BindAnalytics(engine::Container& c) {
    c.Bind<qa::ISessionManager>(
        [](engine::Container&) { return std::make_shared<qa::SessionManager>(); });
    c.Bind<qa::IAnalytics>([](engine::Container& container) -> std::shared_ptr<qa::IAnalytics> {
        qa::AnalyticsDependencies deps;
        // The screen source is optional: without it the callback stays unset. The callback holds
        // the shared pointer, so the source lives as long as the callback does.
        auto screens = container.TryResolve<game::ICurrentScreen>();
        if (screens) deps.currentScreen = [screens] { return screens->GetCurrentScreen(); };
        deps.sessionManager = container.Resolve<qa::ISessionManager>();
        if (!delivery.dataDir.empty()) {
            deps.analyticsFolder = (std::filesystem::path(delivery.dataDir) / "analytics").string();
        }
        deps.collectorUrl = delivery.collectorUrl;
        if (engine::WallClock::IsFixed()) {
            // A run on the fixed clock repeats exactly from its seed, its client id included.
            deps.makeClientId = [] { return qa::ClientIdText::FromSeed(engine::Random::Seed()); };
        }
        // Loading the settings and constructing the hub both stand inside the try, so a package
        // exception from either gets the file name. Other exceptions pass through unchanged.
        try {
            // The address is checked before anything is sent to it.
            deps.transport = std::make_shared<sdk::analytics::HttpCollectorTransport>();
            auto settings = qa::AnalyticsSettings::Load();
            const std::string url =
                delivery.collectorUrl.empty() ? settings.CollectorUrl : delivery.collectorUrl;
            // The address tested is the one that takes effect, the run's own before the settings'.
            // An empty one passes without a warning.
            if (!url.empty() && !engine::IsHttpAddress(url)) {
                engine::Log::Warning(
                    "Analytics: the collector address is not an http:// or https:// address: "
                    "nothing is posted");
                // The address is held in two places, so both are cleared along with the transport;
                // clearing one would leave the bad address in the other.
                settings.CollectorUrl.clear();
                deps.collectorUrl.clear();
                deps.transport.reset();
            }
            deps.settings = settings;
            return std::make_shared<qa::Analytics>(std::move(deps));
        } catch (const qa::QuorvelAnalyticsException& e) {
            throw std::runtime_error(std::string(qa::AnalyticsSettings::kFileName) + ": " +
                                     OneLine(e.what()));
        }
    });
}

}  // namespace scenes
