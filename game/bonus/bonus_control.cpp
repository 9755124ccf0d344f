/*
 * Gathers merge values into one capped pot while the level is flagged as a bonus, pays it into the
 * coin store on completion, and adds four more pots if a rewarded advertisement pays.
 * SetBonusLevel has to come first, since collecting and Complete do nothing before it. Complete
 * then freezes the pot, and Multiply does nothing until that has happened.
 */
#include "game/bonus/bonus_control.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "game/bonus/bonus_ui.h"
#include "game/economy/i_money.h"
#include "game/economy/interface_tools.h"
#include "services/quorvel_ads/i_ads_service.h"
#include "services/quorvel_ads/i_rewarded.h"

namespace game {

namespace {

// Pots are sums of merge results: a long bonus level must not wrap into a debt.
std::int32_t Saturated(std::int64_t v) {
    // Both ends are held: 2147483000 + 1000 becomes 2147483647, and a sum below zero becomes 0.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void BonusControl::Construct(std::shared_ptr<quorvel::ads::IAdsService> ads) {
    _ads = std::move(ads);
}

void BonusControl::InjectFrom(engine::Container& c) {
    if (c.IsBound<quorvel::ads::IAdsService>()) Construct(c.Resolve<quorvel::ads::IAdsService>());
}

void BonusControl::Start() {
    ResolveMoney();
}

IMoney* BonusControl::ResolveMoney() {
    InterfaceTools::KeepIfInteface<IMoney>(money);
    return InterfaceTools::GetInteface<IMoney>(money);
}

std::int32_t BonusControl::GetShotCount() {
    return shotsLimit;
}

void BonusControl::SetCurrentShotCount(std::int32_t shotsCount) {
    currentShots = shotsCount;
    onCurrentShotsCountChange.Raise(shotsCount);
}

void BonusControl::SetBonusLevel() {
    isBonus = true;
    if (BonusUI* ui = bonusUI.Get()) {
        ui->ShowCoinsCounter();
        ui->SetBonusTexts();
    }
    onInit.Raise();
}

void BonusControl::CollectScore(std::int32_t count) {
    if (isBonus) AddToPot(count);
}

void BonusControl::CollectScoreEvent(engine::Color, std::int32_t count) {
    if (isBonus) AddToPot(count);
}

void BonusControl::AddToPot(std::int32_t count) {
    if (isCompleteBonus) return;
    // The sum is widened to 64 bits before adding, so it can pass the 32-bit limit and still be
    // clamped. A negative count adds 0, so the pot never shrinks here.
    coins = Saturated(static_cast<std::int64_t>(coins) + std::max(count, 0));
    if (BonusUI* ui = bonusUI.Get()) ui->SetCoins(coins);
}

void BonusControl::Complete() {
    if (!isBonus || isCompleteBonus) return;
    IMoney* store = ResolveMoney();
    if (BonusUI* ui = bonusUI.Get()) ui->Open();
    // Set before paying, so a Complete or a merge arriving from inside AddMoney already finds the
    // pot closed.
    isCompleteBonus = true;
    if (store) store->AddMoney(coins);
    engine::Log::Info(engine::Format("Bonus level complete, pot {0}", coins));
}

void BonusControl::Multiply() {
    // Only the paid pot can be multiplied, and only once.
    if (!isCompleteBonus || isMultiplied) return;
    auto rewarded = _ads ? _ads->GetRewarded() : nullptr;
    if (!rewarded) {
        onMultiplyFailed.Raise();
        return;
    }
    // The advertisement may pay after the scene has gone, or twice: nobody is paid then.
    engine::WeakRef<BonusControl> self(this);
    rewarded->ShowReward(
        kMultiplyReward,
        [self] {
            BonusControl* b = self.Get();
            if (!b || b->isMultiplied) return;
            // Set before any payment, so a second reward callback stops at the check above.
            b->isMultiplied = true;
            if (engine::GameObject* button = b->multiplyButton.Get()) button->SetActive(false);
            // Complete has already paid the pot once, so four more are added while the text shows
            // five: a pot of 120 pays 480 here and reads 600.
            if (IMoney* m = b->ResolveMoney()) m->AddMoney(Saturated(4LL * b->coins));
            if (BonusUI* ui = b->bonusUI.Get()) ui->SetCoins(Saturated(5LL * b->coins));
            engine::Log::Info(engine::Format("Bonus pot multiplied: {0}", 5LL * b->coins));
            b->onMultiplied.Raise();
        },
        [self] {
            if (BonusControl* b = self.Get()) b->onMultiplyFailed.Raise();
        });
}

}  // namespace game
