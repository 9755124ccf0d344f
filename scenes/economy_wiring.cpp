#include "scenes/economy_wiring.h"

#include <cstdint>
#include <string>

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
#include "scenes/game_ui.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"

namespace scenes {

using engine::Color;
using engine::TextAnchor;
using engine::Vector2;
using ui::Place;

namespace {

constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopRight{1, 1};
constexpr Color kCoinGold = Color::Hex(0xffc93c);
constexpr Color kCoinRim = Color::Hex(0xc98a12);
// After a win the end window's panel grows to carry the rewards under the goals; a loss keeps
// the scene's own height.
constexpr float kWonPanelHeight = 1600;
constexpr float kRewardsTop = -700;

// Mirrors the bar's percent into a horizontal fill, so the count reads as a bar as well.
class PercentBarFill : public engine::Component {
public:
    engine::WeakRef<game::PercentUI> bar;
    engine::WeakRef<engine::Image> fill;
    engine::WeakRef<engine::Image> itemFill;
    void LateUpdate() override {
        game::PercentUI* b = bar.Get();
        if (!b) return;
        bool full = b->percent && !b->percent->gameObject().activeSelf();
        float amount = full ? 1.0f : static_cast<float>(b->perc) / 100.0f;
        if (engine::Image* f = fill.Get()) f->fillAmount = amount;
        if (engine::Image* f = itemFill.Get()) f->fillAmount = amount;
    }
};

// A coin drawn by the game: a gold disc inside a darker rim.
void CoinIcon(engine::World& w, engine::Transform& parent, const Place& place) {
    engine::Image* rim = ui::Fill(w, "Coin Icon", parent, place, kCoinRim);
    rim->sprite = engine::Sprite("circle");
    rim->raycastTarget = false;
    engine::Image* face =
        ui::Fill(w, "Face", rim->transform(), Place::Centre({}, place.size * 0.78f), kCoinGold);
    face->sprite = engine::Sprite("circle");
    face->raycastTarget = false;
    engine::Image* shine =
        ui::Fill(w, "Shine", rim->transform(),
                 Place::Centre({-0.12f * place.size.x, 0.12f * place.size.y}, place.size * 0.26f),
                 Color(1, 1, 1, 0.55f));
    shine->sprite = engine::Sprite("circle");
    shine->raycastTarget = false;
}

// The balance in a pill: a coin and the number, counted by a CoinUI.
game::CoinUI* CoinCounter(engine::World& w, engine::Transform& parent, const Place& place) {
    engine::Image* pill = ui::Panel(w, "Coin Counter", parent, place, Palette::HudPill, 44);
    pill->raycastTarget = false;
    float h = place.size.y;
    CoinIcon(w, pill->transform(), Place::At({0, 0.5f}, {h * 0.14f, 0}, {h * 0.72f, h * 0.72f}));
    engine::UIText* value =
        ui::Label(w, "Value", pill->transform(),
                  Place::At({1, 0.5f}, {-h * 0.25f, 0}, {place.size.x - h * 1.1f, h}), "0",
                  h * 0.5f, Palette::Text, TextAnchor::MiddleRight);
    value->wrap = false;
    auto* counter = pill->gameObject().AddComponent<game::CoinUI>();
    counter->coins.Reset(value);
    return counter;
}

engine::Button* PlainButton(engine::World& w, const std::string& name, engine::Transform& parent,
                            const Place& place, const ui::ButtonStyle& style) {
    return ui::MakeButton(w, name, parent, place, style, "");
}

struct Rewards {
    engine::GameObject* root = nullptr;
    engine::UIText* coins = nullptr;
    engine::Button* doubleButton = nullptr;
    engine::Button* freeCoinsButton = nullptr;
    engine::UIText* freeCoinsAmount = nullptr;
    engine::UIText* percent = nullptr;
    engine::Image* itemGold = nullptr;
    engine::Image* itemBack = nullptr;
    engine::Image* itemFill = nullptr;
    engine::Image* barFill = nullptr;
};

// What a win pays, under the goals: the coins with their ×2, the percent bar with the item
// being earned, and coins for an advertisement. Hidden until a win.
Rewards BuildRewards(engine::World& w, engine::Transform& panel) {
    Rewards r;
    engine::RectTransform* root =
        ui::Node(w, "Rewards", panel, Place::At(kTop, {0, kRewardsTop}, {800, 420}));
    r.root = &root->gameObject();
    engine::Transform& t = root->transform();

    // Coins won, and the button that doubles them.
    engine::Image* coinsPill = ui::Panel(w, "Coins Won", t, Place::At(kTopLeft, {0, 0}, {380, 130}),
                                         Palette::PanelInset, 40);
    coinsPill->raycastTarget = false;
    CoinIcon(w, coinsPill->transform(), Place::At({0, 0.5f}, {24, 0}, {92, 92}));
    r.coins =
        ui::Label(w, "Value", coinsPill->transform(), Place::At({1, 0.5f}, {-30, 0}, {240, 110}),
                  "+0", 72, kCoinGold, TextAnchor::MiddleRight);
    r.coins->wrap = false;
    r.doubleButton =
        ui::MakeButton(w, "Double Coins Button", t, Place::At(kTopRight, {0, 0}, {390, 130}),
                       {Palette::Good, Color::White(), 56, 40}, "WinCoins.Double");

    // The bar towards the next item: the item's picture fills as the percent grows.
    engine::Image* barPill = ui::Panel(w, "Percent Bar", t, Place::At(kTop, {0, -155}, {800, 140}),
                                       Palette::PanelInset, 40);
    barPill->raycastTarget = false;
    engine::Transform& b = barPill->transform();
    // A ball that fills with gold as the percent grows, the item's own picture over it.
    engine::Image* item =
        ui::Fill(w, "Item", b, Place::At({0, 0.5f}, {22, 0}, {110, 110}), Palette::Secondary);
    item->sprite = engine::Sprite("ball");
    item->raycastTarget = false;
    r.itemGold = ui::Fill(w, "Gold", item->transform(), Place::Fill(), Palette::Title);
    r.itemGold->sprite = engine::Sprite("ball");
    r.itemGold->type = engine::Image::Type::Filled;
    r.itemGold->fillMethod = engine::Image::FillMethod::Vertical;
    r.itemGold->fillOrigin = 0;
    r.itemGold->fillAmount = 0;
    r.itemGold->raycastTarget = false;
    r.itemBack = ui::Fill(w, "Picture", item->transform(), Place::Fill(), Color(1, 1, 1, 0.45f));
    r.itemBack->raycastTarget = false;
    r.itemFill = ui::Fill(w, "Fill", item->transform(), Place::Fill(), Color::White());
    r.itemFill->type = engine::Image::Type::Filled;
    r.itemFill->fillMethod = engine::Image::FillMethod::Vertical;
    r.itemFill->fillOrigin = 0;
    r.itemFill->raycastTarget = false;
    engine::Image* track = ui::Panel(w, "Track", b, Place::At({0, 0.5f}, {160, -14}, {430, 44}),
                                     Palette::Secondary, 22);
    track->raycastTarget = false;
    r.barFill = ui::Fill(w, "Fill", track->transform(), Place::Fill(), Palette::Title);
    r.barFill->sprite = engine::Sprite("rounded");
    r.barFill->type = engine::Image::Type::Filled;
    r.barFill->fillMethod = engine::Image::FillMethod::Horizontal;
    r.barFill->fillOrigin = 0;
    r.barFill->fillAmount = 0;
    r.barFill->raycastTarget = false;
    ui::Label(w, "Caption", b, Place::At({0, 0.5f}, {160, 36}, {430, 50}), "", 36,
              Palette::TextMuted, TextAnchor::MiddleLeft, "Percent.NewItem")
        ->rectTransform()
        ->pivot = {0, 0.5f};
    track->rectTransform()->pivot = {0, 0.5f};
    r.percent = ui::Label(w, "Percent", b, Place::At({1, 0.5f}, {-24, 0}, {170, 110}), "0%", 60,
                          Palette::Text, TextAnchor::MiddleRight);
    r.percent->wrap = false;

    // Coins for a rewarded advertisement.
    r.freeCoinsButton = PlainButton(w, "Free Coins Button", t,
                                    Place::At(kTop, {0, -320}, {620, 110}), ui::SecondaryButton());
    engine::Transform& f = r.freeCoinsButton->transform();
    ui::Label(w, "Label", f, Place::At({0, 0.5f}, {40, 0}, {320, 100}), "", 50, Palette::Text,
              TextAnchor::MiddleLeft, "AddMoney.Free")
        ->rectTransform()
        ->pivot = {0, 0.5f};
    CoinIcon(w, f, Place::At({1, 0.5f}, {-200, 0}, {64, 64}));
    r.freeCoinsAmount = ui::Label(w, "Amount", f, Place::At({1, 0.5f}, {-36, 0}, {160, 100}), "",
                                  50, kCoinGold, TextAnchor::MiddleRight);
    r.freeCoinsAmount->wrap = false;
    r.root->SetActive(false);
    return r;
}

struct Offer {
    engine::GameObject* root = nullptr;
    engine::Image* picture = nullptr;
    engine::GameObject* adsButton = nullptr;
    engine::GameObject* freeButton = nullptr;
    engine::GameObject* noThanks = nullptr;
    engine::Button* ads = nullptr;
    engine::Button* free = nullptr;
    engine::Button* no = nullptr;
};

// The earned item, offered over the whole end window: free the first time, for an
// advertisement later (with a way out).
Offer BuildOffer(engine::World& w, engine::Transform& panel) {
    Offer o;
    engine::Image* sheet =
        ui::Panel(w, "Item Offer", panel, Place::Fill(), Palette::Panel, 56, Palette::PanelEdge);
    o.root = &sheet->gameObject();
    engine::Transform& t = sheet->transform();
    engine::UIText* title = ui::Label(w, "Title", t, Place::At(kTop, {0, -120}, {760, 140}), "", 90,
                                      Palette::Title, TextAnchor::MiddleCenter, "Percent.NewItem");
    title->outlineWidth = 4;
    engine::Image* halo = ui::Fill(w, "Halo", t, Place::At(kTop, {0, -330}, {560, 560}),
                                   Color(1, 0.83f, 0.42f, 0.35f));
    halo->sprite = engine::Sprite("glow");
    halo->raycastTarget = false;
    engine::Image* base =
        ui::Fill(w, "Ball", halo->transform(), Place::Centre({}, {320, 320}), Palette::Title);
    base->sprite = engine::Sprite("ball");
    base->raycastTarget = false;
    o.picture = ui::Fill(w, "Item", base->transform(), Place::Fill(), Color::White());
    o.picture->raycastTarget = false;
    o.free =
        ui::MakeButton(w, "Get Item Free Button", t, Place::At({0.5f, 0}, {0, 420}, {620, 160}),
                       ui::MainButton(), "Percent.GetFree");
    o.ads = ui::MakeButton(w, "Get Item Ads Button", t, Place::At({0.5f, 0}, {0, 420}, {620, 160}),
                           {Palette::Good, Color::White(), 66, 44}, "Percent.Get");
    o.no = ui::MakeButton(w, "Item No Thanks Button", t, Place::At({0.5f, 0}, {0, 270}, {480, 110}),
                          {Color::Clear(), Palette::TextMuted, 46, 30}, "ReviveWindow.NoThanks");
    o.freeButton = &o.free->gameObject();
    o.adsButton = &o.ads->gameObject();
    o.noThanks = &o.no->gameObject();
    o.freeButton->SetActive(false);  // the scene's layout; the first offer swaps it in
    o.root->SetActive(false);
    return o;
}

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
    level.onStartSetLevel.Connect(info, &game::EconomicsInfo::SetCurrentLevel);

    // The balance on the start screen and above the end window's panel.
    game::CoinUI* startCoins =
        CoinCounter(w, ui.startRect->transform(), Place::At(kTopRight, {-36, -40}, {300, 120}));
    engine::RectTransform* panel = ui.end.main;
    game::CoinUI* endCoins =
        CoinCounter(w, panel->transform(), Place::At(kTop, {0, 24}, {320, 110}));
    endCoins->gameObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0};
    money->coinsUI = {game::InterfaceTools::Slot<game::ICoinUI>(startCoins),
                      game::InterfaceTools::Slot<game::ICoinUI>(endCoins)};

    Rewards rewards = BuildRewards(w, panel->transform());
    Offer offer = BuildOffer(w, panel->transform());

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
    barFill->itemFill.Reset(rewards.itemGold);

    auto* winPercent = rewards.root->AddComponent<game::WinPercent>();
    winPercent->experince = game::InterfaceTools::Slot<game::IExp>(exp);
    winPercent->info.Reset(info);
    winPercent->onStartPercentsSet.Connect(bar, &game::PercentUI::SetStartPercent);
    winPercent->onPercentsSet.Connect(bar, &game::PercentUI::SetPercent);

    auto* first = offer.root->AddComponent<game::FirstSkin>();
    first->AdsBtn.Reset(offer.adsButton);
    first->noAdsBtn.Reset(offer.freeButton);
    first->noThanksText.Reset(offer.noThanks);
    engine::GameObject* offerRoot = offer.root;
    engine::Image* picture = offer.picture;
    winPercent->onNextSkin.Connect({manager, offerRoot, picture}, [manager, offerRoot, picture] {
        if (manager->IsAllUnlocked()) return;
        manager->NextTrick();
        // The item just earned sits before the one now being earned.
        std::int32_t earned = manager->GetCurrentTrick() - 1;
        if (earned < 0 || earned >= static_cast<std::int32_t>(manager->tricks.size())) return;
        picture->sprite = manager->tricks[static_cast<std::size_t>(earned)].visual.Open;
        offerRoot->SetActive(true);
    });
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
    level.onComplete.Connect({winCoins, winPercent, bar, rewardsRoot, panel},
                             [winCoins, winPercent, bar, rewardsRoot, panel] {
                                 panel->sizeDelta.y = kWonPanelHeight;
                                 rewardsRoot->SetActive(true);
                                 winCoins->AddResultCoins();
                                 winPercent->AddResultPercents();
                                 bar->ExternalLaunch();
                             });
    // One doubling per end window.
    engine::GameObject* doubleObj = &rewards.doubleButton->gameObject();
    rewards.doubleButton->onClick.Connect(winCoins, &game::WinCoins::Double);
    winCoins->onDouble.Connect(doubleObj, [doubleObj] { doubleObj->SetActive(false); });
    rewards.freeCoinsButton->onClick.Connect(forAds, &game::AddMoneyForAds::AddMoney);
    ui.nextButton->onClick.Connect(winCoins, &game::WinCoins::Take);
}

}  // namespace scenes
