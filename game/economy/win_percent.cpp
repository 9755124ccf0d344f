#include "game/economy/win_percent.h"

#include "engine/di/container.h"
#include "game/economy/economics_info.h"
#include "game/economy/exp_store.h"
#include "game/economy/i_exp.h"
#include "game/economy/interface_tools.h"
#include "services/quorvel_ads/i_ads_service.h"
#include "services/quorvel_ads/i_rewarded.h"

namespace game {

engine::Notification<> WinPercent::onGetSkin;

void WinPercent::Construct(std::shared_ptr<quorvel::ads::IAdsService> ads) {
    _ads = std::move(ads);
}

void WinPercent::InjectFrom(engine::Container& c) {
    if (c.IsBound<quorvel::ads::IAdsService>()) Construct(c.Resolve<quorvel::ads::IAdsService>());
}

void WinPercent::AddResultPercents() {
    reward = info ? info->GetPercentExpo() : 0;
    IExp* exp = InterfaceTools::GetInteface<IExp>(experince);
    if (!exp) return;
    std::int32_t before = exp->GetExp();
    onStartPercentsSet.Invoke(before);
    // Only a gain that lands on 100 earns the item; one that jumps over it wraps the bar (the
    // reward table is laid out so that the steps land on 100).
    bool filled = static_cast<std::int64_t>(before) + reward == ExpStore::kExpPerLevel;
    if (filled) onNextSkin.Invoke();
    exp->AddExp(reward);
    onPercentsSet.Invoke(filled ? ExpStore::kExpPerLevel : exp->GetExp());
}

void WinPercent::Achieve() {
    onAchievedSkin.Invoke();
    onGetSkin.Raise();
}

void WinPercent::GetItemAds() {
    auto rewarded = _ads ? _ads->GetRewarded() : nullptr;
    if (!rewarded) return;
    engine::WeakRef<WinPercent> self(this);
    rewarded->ShowReward(
        "get_new_item",
        [self] {
            if (WinPercent* w = self.Get()) w->Achieve();
        },
        nullptr);
}

void WinPercent::GetItemWithoutAds() {
    Achieve();
}

}  // namespace game
