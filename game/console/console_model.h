#pragma once

#include <functional>
#include <vector>

#include "engine/debug/debug_overlay.h"

namespace quorvel::remote {
class IRemote;
}
namespace sdk::ads {
class AdNetwork;
}

namespace game {

class AnalyticsStream;
class ICurrentScreen;

/// What the developer console reads. Any of it may be missing (a scene without analytics,
/// a run without ad networks): its panel then says so.
struct ConsoleSources {
    const AnalyticsStream* analytics = nullptr;
    const ICurrentScreen* screen = nullptr;
    const quorvel::remote::IRemote* remote = nullptr;
    /// The ad networks to list; every live one unless set.
    std::function<std::vector<sdk::ads::AdNetwork*>()> networks;
};

/// The developer console's content: the screen and the holds on play, the analytics stream,
/// each ad network's ads and last callbacks with buttons that decide its next load, and the
/// remote configuration values. Built anew each time the open console is drawn.
class ConsoleModel {
public:
    explicit ConsoleModel(ConsoleSources sources);

    /// Appends the console's panels.
    void Fill(std::vector<engine::DebugPanel>& panels) const;

private:
    engine::DebugPanel PlayPanel() const;
    engine::DebugPanel AnalyticsPanel() const;
    engine::DebugPanel AdsPanel(sdk::ads::AdNetwork& network) const;
    engine::DebugPanel RemotePanel() const;

    ConsoleSources sources_;
};

}  // namespace game
