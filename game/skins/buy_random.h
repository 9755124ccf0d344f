#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_event.h"
#include "game/skins/buy_module_base.h"
#include "game/skins/i_notify_getter.h"
#include "game/skins/i_page_acceptor.h"
#include "game/skins/item.h"

namespace engine {
class GameObject;
}

namespace game {

/// Buys a random locked skin of the page shown: a frame hops over the candidates ten times,
/// 0.2 s of real time apart, and the tenth is bought and worn. The price grows with the skins
/// owned up to a cap. Taking the coins, owning the skin and wearing it are one transaction of
/// the preferences store: a crash keeps all of it or none.
class BuyRandom : public BuyModuleBase, public IPageAcceptor, public INotifyGetter {
public:
    static constexpr int kHops = 10;
    static constexpr float kHopSeconds = 0.2f;

    std::int32_t costUnit = 100;  // price per owned skin
    std::int32_t costMax = 500;   // the price stops here
    std::int32_t currentCost = 0;
    /// Moved over the cells during the animation (re-parented onto the cell it shows).
    engine::WeakRef<engine::GameObject> selectionFrame;
    engine::SceneEvent<> onInteractable;
    engine::SceneEvent<> onNotInteractable;
    engine::SceneEvent<std::int32_t> onSetCost;
    engine::SceneEvent<> onStartAnimation;
    engine::SceneEvent<> onEndAnimation;
    /// Some skin can be bought now / a skin of the page shown can.
    engine::Notification<bool> onAvailable;
    engine::Notification<bool> onAvailableOnPage;
    /// Items left out of the random purchase.
    std::vector<Item> beezyItems;
    /// The page shown.
    std::int32_t category = 0;

    /// Takes the price and owns the item, when the balance covers the price.
    void Buy(std::int32_t index) override;
    /// Starts the animation (the buy button goes off at once).
    void BuyRandomItem();
    std::int32_t GetCurrentCost() const { return currentCost; }
    void SetCategory(std::int32_t val);
    void SetPage(std::int32_t currentPage) override;
    void SetPageCount(std::int32_t) override {}
    /// Raises onInteractable when a skin of the page can be bought, else onNotInteractable.
    void Init();
    void RecieveBeezyList(std::vector<Item> list) { beezyItems = std::move(list); }
    /// Between BuyRandomItem and the end of its animation.
    bool IsAnimating() const { return animating_; }

    engine::ListenerId AddNotifyObject(std::function<void(bool)> listener) override;
    engine::ListenerId AddNotifyObjectPage(std::function<void(bool)> listener) override;
    void RemoveNotifyObject(engine::ListenerId id) override;
    void RemoveNotifyObjectPage(engine::ListenerId id) override;

    void Start() override;
    /// Closed in the middle of the animation: nothing is bought and the button comes back.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RecalculatePrice();
    /// Returns whether a skin of the page can be bought.
    bool CheckAvailability();
    std::vector<const Item*> DefineGroup() const;
    bool IsBeezy(std::int32_t id) const;
    engine::Routine Animate();
    void ShowFrameOn(std::int32_t id);
    void EndAnimation();

    bool animating_ = false;
    engine::RoutineHandle routine_{};
    engine::ListenerId moneyListener_ = 0;
    bool listening_ = false;
};

}  // namespace game
