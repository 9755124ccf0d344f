/*
 * Picks a random locked skin of the current page by hopping a frame over the candidates in a
 * routine, then buys the one it stops on. The price follows the number of owned skins, and Init
 * turns price, balance and candidates into button events and availability notifications. A change
 * to any of these therefore needs an Init afterwards; the wallet listener does it for the balance.
 * While animating_ is set, Init still notifies availability but leaves the button events alone.
 */
#include "game/skins/buy_random.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs_transaction.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/i_money.h"
#include "game/skins/i_content.h"
#include "game/skins/i_skins.h"
#include "game/skins/skin_item.h"

namespace game {

void BuyRandom::Buy(std::int32_t index) {
    IMoney* wallet = Money();
    IContent* content = Content();
    if (!wallet || !content) return;
    // Checked again at purchase time, because the balance may have changed during the hops.
    if (wallet->GetMoney() < currentCost) return;
    engine::PrefsTransaction transaction;  // the coins go only with the skin
    wallet->DecMoney(currentCost);
    content->UnlockSkinContent(index);
    RecalculatePrice();
}

void BuyRandom::RecalculatePrice() {
    std::int64_t owned = 0;
    if (IContent* content = Content()) {
        for (const Item& item : content->GetAllSkins())
            owned += item.IsUnlocked() ? 1 : 0;
    }
    // With a unit of 100 and a cap of 500, three owned skins cost 300 and seven cost 500. The
    // 64-bit product is clamped before it is narrowed, and a negative cap counts as 0.
    std::int64_t cost = owned * static_cast<std::int64_t>(costUnit);
    currentCost =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(cost, 0, std::max(0, costMax)));
    onSetCost.Raise(currentCost);
}

bool BuyRandom::IsBeezy(std::int32_t id) const {
    return std::any_of(beezyItems.begin(), beezyItems.end(),
                       [id](const Item& item) { return item.itemId == id; });
}

std::vector<const Item*> BuyRandom::DefineGroup() const {
    std::vector<const Item*> pool;
    if (IContent* content = Content()) {
        for (const Item& item : content->GetAllSkins()) {
            if (item.categoryId == category && !item.IsUnlocked() && !IsBeezy(item.itemId))
                pool.push_back(&item);
        }
    }
    return pool;
}

bool BuyRandom::CheckAvailability() {
    IContent* content = Content();
    IMoney* wallet = Money();
    bool anyLocked = false;
    if (content) {
        for (const Item& item : content->GetAllSkins())
            anyLocked = anyLocked || (!item.IsUnlocked() && !IsBeezy(item.itemId));
    }
    // Looks at all pages; the page result below can only be true when this one is.
    bool anywhere = anyLocked && wallet && wallet->GetMoney() >= currentCost;
    onAvailable.Raise(anywhere);
    bool page = anywhere && !DefineGroup().empty();
    onAvailableOnPage.Raise(page);
    return page;
}

void BuyRandom::Init() {
    bool page = CheckAvailability();
    if (animating_) return;  // the button stays off until the animation ends
    if (page) {
        onInteractable.Raise();
    } else {
        onNotInteractable.Raise();
    }
}

void BuyRandom::SetCategory(std::int32_t val) {
    category = val;
    Init();
}

void BuyRandom::SetPage(std::int32_t currentPage) {
    category = currentPage;
    Init();
    // Init compares the balance with currentCost, so it runs again once the price is refreshed.
    RecalculatePrice();
    Init();
}

void BuyRandom::BuyRandomItem() {
    if (animating_) return;
    // Raised here because Init sends no button event once animating_ is set.
    onNotInteractable.Raise();
    animating_ = true;
    routine_ = StartRoutine(Animate());
}

void BuyRandom::ShowFrameOn(std::int32_t id) {
    engine::GameObject* frame = selectionFrame.Get();
    ISkins* grid = Grid();
    IContent* content = Content();
    if (!frame || !grid || !content) return;
    SkinItem* cell = nullptr;
    for (const Item& item : content->GetAllSkins())
        if (item.itemId == id) cell = grid->GetSkinItem(item);
    // With no cell for this id the frame stays as the previous hop left it.
    if (!cell) return;
    frame->SetActive(true);
    // On the cell, where it is, whatever page holds it; its own depth stays.
    frame->transform().SetParent(&cell->transform(), false);
    if (auto* rect = frame->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {};
}

engine::Routine BuyRandom::Animate() {
    onStartAnimation.Raise();
    // Ids are copied out so that no item pointer is held across the waits; the candidates stay
    // fixed for the whole animation.
    std::vector<std::int32_t> pool;
    for (const Item* item : DefineGroup())
        pool.push_back(item->itemId);
    if (!pool.empty()) {
        int previous = -1;
        for (int step = 1; step <= kHops; ++step) {
            // A single candidate is exempt from the redraw below, which would otherwise loop
            // forever.
            int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
            // Consecutive hops never show the same skin twice.
            while (pool.size() > 1 && pick == previous)
                pick = engine::Random::Range(0, static_cast<int>(pool.size()));
            previous = pick;
            ShowFrameOn(pool[static_cast<std::size_t>(pick)]);
            co_await engine::WaitRealSeconds(kHopSeconds);
        }
        // The loop runs at least once, so previous holds the last hop's index and not -1.
        std::int32_t id = pool[static_cast<std::size_t>(previous)];
        {
            // Paid, owned and worn in one commit.
            engine::PrefsTransaction transaction;
            Buy(id);
            if (ISkins* grid = Grid()) grid->Choose(id);
        }
    }
    // Reached with an empty pool too, so the button state is evaluated again even when nothing was
    // bought.
    EndAnimation();
}

void BuyRandom::EndAnimation() {
    // Cleared before the closing Init, which would otherwise return without a button event.
    animating_ = false;
    routine_ = 0;
    onEndAnimation.Raise();
    if (engine::GameObject* frame = selectionFrame.Get()) frame->SetActive(false);
    Init();
}

engine::ListenerId BuyRandom::AddNotifyObject(std::function<void(bool)> listener) {
    return onAvailable.Add(std::move(listener));
}

engine::ListenerId BuyRandom::AddNotifyObjectPage(std::function<void(bool)> listener) {
    return onAvailableOnPage.Add(std::move(listener));
}

void BuyRandom::RemoveNotifyObject(engine::ListenerId id) {
    onAvailable.Remove(id);
}

void BuyRandom::RemoveNotifyObjectPage(engine::ListenerId id) {
    onAvailableOnPage.Remove(id);
}

void BuyRandom::Start() {
    BuyModuleBase::Start();
    // The base start may have just unlocked skin 0, which counts towards the price, and Init needs
    // that price.
    RecalculatePrice();
    Init();
    if (IMoney* wallet = Money()) {
        moneyListener_ = wallet->AddListener([this] { Init(); });
        listening_ = true;
    }
}

void BuyRandom::OnDisable() {
    // The routine stops with the object: the purchase it was heading for does not happen.
    if (animating_) EndAnimation();
}

void BuyRandom::OnDestroy() {
    // The flag shows that Start registered a listener, so an object destroyed before starting
    // removes nothing.
    if (IMoney* wallet = Money(); wallet && listening_) wallet->RemoveListener(moneyListener_);
    listening_ = false;
}

}  // namespace game
