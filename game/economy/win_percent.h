#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"

namespace quorvel::ads {
class IAdsService;
}

namespace game {

class EconomicsInfo;

/// The end screen's experience: adds the level's percent and tells the bar where to count
/// from and to; a full bar earns the next item, which the player takes here.
class WinPercent : public engine::Component {
public:
    /// Slot of the experience store (IExp).
    engine::WeakRef<engine::Component> experince;
    engine::WeakRef<EconomicsInfo> info;
    /// The player takes the earned item.
    engine::SceneEvent<> onAchievedSkin;
    /// The bar filled: an item has been earned.
    engine::SceneEvent<> onNextSkin;
    /// The percent this end screen added.
    std::int32_t reward = 0;
    /// The bar's start value (experience before the gain).
    engine::SceneEvent<std::int32_t> onStartPercentsSet;
    /// The bar's target: 100 when it filled, else the experience after the gain.
    engine::SceneEvent<std::int32_t> onPercentsSet;

    /// An item was taken.
    static engine::Notification<> onGetSkin;

    void Construct(std::shared_ptr<quorvel::ads::IAdsService> ads);
    void InjectFrom(engine::Container& c) override;

    /// Adds the level's percent (see the class comment).
    void AddResultPercents();
    /// Takes the item for a "get_new_item" rewarded advertisement.
    void GetItemAds();
    /// Takes the item without an advertisement (the first offer).
    void GetItemWithoutAds();

private:
    void Achieve();

    std::shared_ptr<quorvel::ads::IAdsService> _ads;
};

}  // namespace game
