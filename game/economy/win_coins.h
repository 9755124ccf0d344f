#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"

namespace engine {
class UIText;
}
namespace quorvel::ads {
class IAdsService;
}

namespace game {

class EconomicsInfo;

/// The end screen's coins: the level's reward, doubled for a rewarded advertisement.
class WinCoins : public engine::Component {
public:
    /// Slot of the coin store (IMoney).
    engine::WeakRef<engine::Component> money;
    engine::WeakRef<EconomicsInfo> info;
    /// Shows "+" and the coins won.
    engine::WeakRef<engine::UIText> coins;
    /// Raised when the doubling advertisement paid out.
    engine::SceneEvent<> onDouble;
    /// The coins this end screen has paid so far.
    std::int32_t reward = 0;
    /// The win's coins have been reported.
    bool analyticsWasSended = false;

    /// A doubling was granted.
    static engine::Notification<> onX2Analytics;
    /// (level index, coins) of a won level, once per end screen.
    static engine::Notification<std::int32_t, std::int32_t> OnGameWinMoney;

    void SetAds(std::shared_ptr<quorvel::ads::IAdsService> ads);
    void InjectFrom(engine::Container& c) override;

    /// Pays the level's coins and shows them.
    void AddResultCoins();
    /// Asks for the "x2_coins" advertisement; when it pays, the reward is paid again and doubles.
    void Double();
    /// The player leaves with the coins: reports them unless the doubling already did.
    void Take();

private:
    std::shared_ptr<quorvel::ads::IAdsService> _ads;
};

}  // namespace game
