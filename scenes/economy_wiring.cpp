/*
 * Sets up the coins, experience and item progress of a level scene and ties them to the end
 * window. One data object holds the stores; the counters, the two win payers and the percent bar
 * reach them through slots and weak references. A win runs one listener that shows the rewards,
 * pays coins, then percent, then starts the bar. A shared flag carries the news of an earned item
 * from the percent step to the end of the bar's count, where the offer opens.
 */
#include "scenes/economy_wiring.h"

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/economy/add_money_for_ads.h"
#include "game/economy/coin_ui.h"
#include "game/economy/economics_info.h"
#include "game/economy/exp_store.h"
#include "game/economy/first_skin.h"
#include "game/economy/interface_tools.h"
#include "game/economy/money_store.h"
#include "game/economy/percent_item.h"
#include "game/economy/percent_ui.h"
#include "game/economy/percents_manager.h"
#include "game/economy/win_coins.h"
#include "game/economy/win_percent.h"
#include "game/level/level_target.h"
#include "game/level/rewards_info.h"
#include "scenes/economy_ui.h"
#include "scenes/game_ui.h"

namespace scenes {

using engine::Color;

namespace {

// Mirrors the bar's percent into a horizontal fill, so the count reads as a bar as well.
class PercentBarFill : public engine::Component {
public:
    engine::WeakRef<game::PercentUI> bar;
    engine::WeakRef<engine::Image> fill;
    engine::WeakRef<engine::Image> itemFill;
    // Copies the bar's running count instead of keeping its own, so the images follow the number:
    // a perc of 45 fills both to 0.45. Either image may be missing.
    void LateUpdate() override {
        game::PercentUI* b = bar.Get();
        if (!b) return;
        // A percent label that exists but is switched off stands for a full bar, whatever perc
        // holds at that moment; without a label the count alone decides.
        bool full = b->percent && !b->percent->gameObject().activeSelf();
        float amount = full ? 1.0f : static_cast<float>(b->perc) / 100.0f;
        if (engine::Image* f = fill.Get()) f->fillAmount = amount;
        if (engine::Image* f = itemFill.Get()) f->fillAmount = amount;
    }
};

}  // namespace

void WireEconomy(engine::World& w, GameUi& ui, game::LevelTarget& level) {
    engine::GameObject* data = w.CreateObject("Economy");
    auto* money = data->AddComponent<game::MoneyStore>();
    auto* exp = data->AddComponent<game::ExpStore>();
    auto* info = data->AddComponent<game::EconomicsInfo>();
    info->info = game::RewardsInfo::Read();
    auto* manager = data->AddComponent<game::PercentsManager>();
    manager->tricks = game::PercentItem::ReadAll();
    manager->experience = game::InterfaceTools::Slot<game::IExp>(exp);
    manager->availableAtStartTricksCount = 1;
    // Connected before the level raises the event, or the rewards info would miss which level is
    // being played.
    level.onStartSetLevel.Connect(info, &game::EconomicsInfo::SetCurrentLevel);

    EconomyUi e = BuildEconomyUi(w, ui);
    // These refer into the local `e`, so the listeners below capture the pointers taken out of it,
    // not the references, which end with this function.
    EconomyUi::Rewards& rewards = e.rewards;
    EconomyUi::Offer& offer = e.offer;
    engine::RectTransform* panel = ui.end.main;

    // Every balance shown counts to the store's.
    for (EconomyUi::Counter* shown : {&e.startCoins, &e.endCoins}) {
        auto* counter = shown->root->AddComponent<game::CoinUI>();
        counter->coins.Reset(shown->value);
        money->coinsUI.push_back(game::InterfaceTools::Slot<game::ICoinUI>(counter));
    }

    auto* winCoins = rewards.root->AddComponent<game::WinCoins>();
    winCoins->money = game::InterfaceTools::Slot<game::IMoney>(money);
    winCoins->info.Reset(info);
    winCoins->coins.Reset(rewards.coins);
    auto* forAds = rewards.freeCoinsButton->gameObject().AddComponent<game::AddMoneyForAds>();
    forAds->money = game::InterfaceTools::Slot<game::IMoney>(money);
    forAds->moneyCount.Reset(rewards.freeCoinsAmount);

    auto* bar = rewards.root->AddComponent<game::PercentUI>();
    bar->tricks = game::InterfaceTools::Slot<game::IPercent>(manager);
    bar->percent.Reset(rewards.percent);
    bar->background.Reset(rewards.itemBack);
    bar->preview.Reset(rewards.itemFill);
    bar->locked = Color::White();  // the gold under the picture shows the fill
    auto* barFill = rewards.root->AddComponent<PercentBarFill>();
    barFill->bar.Reset(bar);
    barFill->fill.Reset(rewards.barFill);
    // The name means two images: the bar's preview is the item's picture, while this itemFill is
    // the gold ball under it.
    barFill->itemFill.Reset(rewards.itemGold);

    auto* winPercent = rewards.root->AddComponent<game::WinPercent>();
    winPercent->experince = game::InterfaceTools::Slot<game::IExp>(exp);
    winPercent->info.Reset(info);
    // The bar gets its start and end values only through these two events, so the win listener
    // pays the percent before it launches the bar.
    winPercent->onStartPercentsSet.Connect(bar, &game::PercentUI::SetStartPercent);
    winPercent->onPercentsSet.Connect(bar, &game::PercentUI::SetPercent);

    auto* first = offer.root->AddComponent<game::FirstSkin>();
    first->AdsBtn.Reset(offer.adsButton);
    first->noAdsBtn.Reset(offer.freeButton);
    first->noThanksText.Reset(offer.noThanks);
    engine::GameObject* offerRoot = offer.root;
    engine::Image* picture = offer.picture;
    // The offer comes up once the bar has counted to full.
    auto offerDue = std::make_shared<bool>(false);
    // The flag is shared by pointer because this listener sets it and the win listener reads it,
    // both long after this function has returned. With everything unlocked it stays false and no
    // offer opens.
    winPercent->onNextSkin.Connect({manager, picture}, [manager, picture, offerDue] {
        if (manager->IsAllUnlocked()) return;
        manager->NextTrick();
        // The item just earned sits before the one now being earned.
        std::int32_t earned = manager->GetCurrentTrick() - 1;
        // If the current item is 3 after the step, tricks[2] is offered; if it is 0, earned is -1
        // and the flag stays unset.
        if (earned < 0 || earned >= static_cast<std::int32_t>(manager->tricks.size())) return;
        picture->sprite = manager->tricks[static_cast<std::size_t>(earned)].visual.Open;
        *offerDue = true;
    });
    // Accepting the offer ends here on either button: the item is unlocked before the offer is
    // hidden. "No" hides the offer without coming through here, so it unlocks nothing.
    winPercent->onAchievedSkin.Connect({manager, first, offerRoot}, [manager, first, offerRoot] {
        manager->OpenTrick();
        first->Action();
        offerRoot->SetActive(false);
    });
    offer.free->onClick.Connect(winPercent, &game::WinPercent::GetItemWithoutAds);
    offer.ads->onClick.Connect(winPercent, &game::WinPercent::GetItemAds);
    offer.no->onClick.Connect(offerRoot, [offerRoot] { offerRoot->SetActive(false); });

    // A win pays before the window shows: coins, then percent, then the bar counts.
    engine::GameObject* rewardsRoot = rewards.root;
    level.onComplete.Connect({winCoins, winPercent, bar, rewardsRoot, panel, offerRoot},
                             [winCoins, winPercent, bar, rewardsRoot, panel, offerRoot, offerDue] {
                                 panel->sizeDelta.y = EconomyUi::kWonPanelHeight;
                                 // The active rewards also mark the level as won for the Home
                                 // button's listener below.
                                 rewardsRoot->SetActive(true);
                                 winCoins->AddResultCoins();
                                 winPercent->AddResultPercents();
                                 bar->Launch(
                                     [offerRoot, offerDue] {
                                         // The flag is cleared once the count ends, so one earned
                                         // item opens the offer once.
                                         if (*offerDue) offerRoot->SetActive(true);
                                         *offerDue = false;
                                     },
                                     1);
                             });
    // One doubling per end window.
    engine::GameObject* doubleObj = &rewards.doubleButton->gameObject();
    rewards.doubleButton->onClick.Connect(winCoins, &game::WinCoins::Double);
    // The button goes when winCoins raises onDouble, not on the click itself, so a click that
    // brings no doubling leaves it up.
    winCoins->onDouble.Connect(doubleObj, [doubleObj] { doubleObj->SetActive(false); });
    rewards.freeCoinsButton->onClick.Connect(forAds, &game::AddMoneyForAds::AddMoney);
    // Leaving a won level reports what it paid.
    ui.nextButton->onClick.Connect(winCoins, &game::WinCoins::Take);
    // Home can be pressed after a loss too, so the payout is reported only while the rewards are
    // up. Connected ahead of the game flow's listener on the same button, it reports before the
    // window closes and the scene is left.
    ui.endHomeButton->onClick.Connect({winCoins, rewardsRoot}, [winCoins, rewardsRoot] {
        if (rewardsRoot->activeSelf()) winCoins->Take();
    });
}

}  // namespace scenes
