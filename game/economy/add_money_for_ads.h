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

/// A button that pays coins for watching a rewarded advertisement.
class AddMoneyForAds : public engine::Component {
public:
    /// Slot of the coin store (IMoney).
    engine::WeakRef<engine::Component> money;
    /// Shows "+" and the coins paid.
    engine::WeakRef<engine::UIText> moneyCount;
    std::int32_t addCount = 100;  // coins per advertisement
    /// Raised when the advertisement paid.
    engine::SceneEvent<> onAddMoneyAds;

    /// An advertisement paid coins.
    static engine::Notification<> onMoneyAddAnalytics;

    void SetAds(std::shared_ptr<quorvel::ads::IAdsService> ads);
    void InjectFrom(engine::Container& c) override;

    /// Shows the amount.
    void Start() override;
    /// Asks for the "add_money" advertisement; pays `addCount` when it is watched.
    void AddMoney();

private:
    std::shared_ptr<quorvel::ads::IAdsService> _ads;
};

}  // namespace game
