/*
 * Shows the amount on the label at start, and on AddMoney asks the ads service for a rewarded
 * advertisement whose reward callback pays the coins and then raises both events.
 */
#include "game/economy/add_money_for_ads.h"

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/ui/ui_text.h"
#include "game/economy/i_money.h"
#include "game/economy/interface_tools.h"
#include "services/quorvel_ads/i_ads_service.h"
#include "services/quorvel_ads/i_rewarded.h"

namespace game {

engine::Notification<> AddMoneyForAds::onMoneyAddAnalytics;

void AddMoneyForAds::SetAds(std::shared_ptr<quorvel::ads::IAdsService> ads) {
    _ads = std::move(ads);
}

void AddMoneyForAds::InjectFrom(engine::Container& c) {
    // The service is optional: with none bound `_ads` stays null and AddMoney returns without
    // doing anything.
    if (c.IsBound<quorvel::ads::IAdsService>()) SetAds(c.Resolve<quorvel::ads::IAdsService>());
}

void AddMoneyForAds::Start() {
    if (engine::UIText* label = moneyCount.Get()) label->text = engine::Format("+{0}", addCount);
}

void AddMoneyForAds::AddMoney() {
    auto rewarded = _ads ? _ads->GetRewarded() : nullptr;
    if (!rewarded) return;
    // The callback may run after this component is destroyed, so it holds a weak reference and
    // pays nothing then.
    engine::WeakRef<AddMoneyForAds> self(this);
    rewarded->ShowReward(
        "add_money",
        [self] {
            AddMoneyForAds* a = self.Get();
            if (!a) return;
            if (IMoney* m = InterfaceTools::GetInteface<IMoney>(a->money)) m->AddMoney(a->addCount);
            a->onAddMoneyAds.Invoke();
            onMoneyAddAnalytics.Raise();
            engine::Log::Info(engine::Format("(ADS) Add Money {0}", a->addCount));
        },
        nullptr);
}

}  // namespace game
