/*
 * Pays out a level's coins, pays them again for a rewarded advertisement, and reports the total.
 * AddResultCoins has to run first, because it sets the reward that Double and Take use. Double
 * changes nothing until its callback runs, and that callback sets analyticsWasSended so that a
 * later Take does not report the same win again.
 */
#include "game/economy/win_coins.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/di/container.h"
#include "engine/ui/ui_text.h"
#include "game/economy/economics_info.h"
#include "game/economy/i_money.h"
#include "game/economy/interface_tools.h"
#include "game/level/level_target.h"
#include "services/quorvel_ads/i_ads_service.h"
#include "services/quorvel_ads/i_rewarded.h"

namespace game {

engine::Notification<> WinCoins::onX2Analytics;
engine::Notification<std::int32_t, std::int32_t> WinCoins::OnGameWinMoney;

namespace {
// Multiplies in 64 bits and caps the result, so large rewards cannot overflow: 1,500,000,000 gives
// 2,147,483,647.
std::int32_t Doubled(std::int32_t v) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(
        2 * static_cast<std::int64_t>(v), std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

void WinCoins::SetAds(std::shared_ptr<quorvel::ads::IAdsService> ads) {
    _ads = std::move(ads);
}

void WinCoins::InjectFrom(engine::Container& c) {
    if (c.IsBound<quorvel::ads::IAdsService>()) SetAds(c.Resolve<quorvel::ads::IAdsService>());
}

void WinCoins::AddResultCoins() {
    reward = info ? info->GetReward() : 0;
    if (IMoney* m = InterfaceTools::GetInteface<IMoney>(money)) m->AddMoney(reward);
    if (engine::UIText* label = coins.Get()) label->text = "+" + std::to_string(reward);
}

void WinCoins::Double() {
    auto rewarded = _ads ? _ads->GetRewarded() : nullptr;
    if (!rewarded) return;
    // The advertisement may pay after the end screen has gone: then nobody is paid twice.
    engine::WeakRef<WinCoins> self(this);
    rewarded->ShowReward(
        "x2_coins",
        [self] {
            WinCoins* w = self.Get();
            if (!w) return;
            // Only the plain reward is added, since the first half is already paid: for 50, the
            // store gets 50 more, the label shows +100 and 100 is reported.
            if (IMoney* m = InterfaceTools::GetInteface<IMoney>(w->money)) m->AddMoney(w->reward);
            if (engine::UIText* label = w->coins.Get())
                label->text = "+" + std::to_string(Doubled(w->reward));
            w->onDouble.Invoke();
            onX2Analytics.Raise();
            // Has to come after the payment and the label, which both start from the undoubled
            // amount.
            w->reward = Doubled(w->reward);
            OnGameWinMoney.Raise(LevelTarget::CurrentLevel(), w->reward);
            w->analyticsWasSended = true;
        },
        nullptr);
}

void WinCoins::Take() {
    if (!analyticsWasSended) OnGameWinMoney.Raise(LevelTarget::CurrentLevel(), reward);
}

}  // namespace game
