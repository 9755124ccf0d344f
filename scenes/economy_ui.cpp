/*
 * Lays out the money parts of the interface on top of screens that already exist: a coin counter
 * on the start screen, and a counter, the win rewards and an item offer on the end window. It only
 * builds and places objects. BuildEconomyUi gathers pointers to the changing parts, such as
 * numbers, fills and buttons, in an EconomyUi for other code to fill in and connect. Rewards and
 * offer start hidden, and the offer is built last so that it lies over the rest of the panel.
 */
#include "scenes/economy_ui.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "scenes/game_ui.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"

namespace scenes {

using engine::Color;
using engine::TextAnchor;
using engine::Vector2;
using ui::Place;

namespace {

// Offsets from these three anchors are measured from the parent's top edge, so going down takes a
// negative y.
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopRight{1, 1};
constexpr float kRewardsTop = -700;  // under the end window's goals

// The balance in a pill: a coin and the number.
EconomyUi::Counter CoinCounter(engine::World& w, engine::Transform& parent, const Place& place) {
    // Everything inside is sized from the pill's height, so one function serves both counters. The
    // start screen's 300 by 120 pill gets a coin of 86.4, a font size of 60 and a value box 168
    // wide, set 30 in from the right.
    engine::Image* pill = ui::Panel(w, "Coin Counter", parent, place, Palette::HudPill, 44);
    // A counter is for reading only, so it must not catch taps meant for what lies under it. The
    // other decorative images here are set the same way.
    pill->raycastTarget = false;
    float h = place.size.y;
    ui::CoinIcon(w, pill->transform(),
                 Place::At({0, 0.5f}, {h * 0.14f, 0}, {h * 0.72f, h * 0.72f}));
    engine::UIText* value =
        ui::Label(w, "Value", pill->transform(),
                  Place::At({1, 0.5f}, {-h * 0.25f, 0}, {place.size.x - h * 1.1f, h}), "0",
                  h * 0.5f, Palette::Text, TextAnchor::MiddleRight);
    value->wrap = false;
    return {&pill->gameObject(), value};
}

// For buttons whose content the caller lays out itself, as the free coins button does with its
// label, coin and amount.
engine::Button* PlainButton(engine::World& w, const std::string& name, engine::Transform& parent,
                            const Place& place, const ui::ButtonStyle& style) {
    return ui::MakeButton(w, name, parent, place, style, "");
}

// What a win pays, under the goals: the coins with their ×2, the percent bar with the item
// being earned, and coins for an advertisement. Hidden until a win.
EconomyUi::Rewards BuildRewards(engine::World& w, engine::Transform& panel) {
    EconomyUi::Rewards r;
    // Three rows hang from the top of this node: coins and doubling at 0 to 130, the percent bar
    // at 155 to 295, free coins from 320. That leaves 25 between rows, so a change to one row's
    // height means moving those below.
    engine::RectTransform* root =
        ui::Node(w, "Rewards", panel, Place::At(kTop, {0, kRewardsTop}, {800, 420}));
    r.root = &root->gameObject();
    engine::Transform& t = root->transform();

    // Coins won, and the button that doubles them.
    engine::Image* coinsPill = ui::Panel(w, "Coins Won", t, Place::At(kTopLeft, {0, 0}, {380, 130}),
                                         Palette::PanelInset, 40);
    coinsPill->raycastTarget = false;
    ui::CoinIcon(w, coinsPill->transform(), Place::At({0, 0.5f}, {24, 0}, {92, 92}));
    r.coins =
        ui::Label(w, "Value", coinsPill->transform(), Place::At({1, 0.5f}, {-30, 0}, {240, 110}),
                  "+0", 72, Palette::CoinGold, TextAnchor::MiddleRight);
    // Amounts stay on one line however long they get.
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
    // Gold and Fill are both vertical fills, and each has its own fillAmount. They have to be
    // given the same value for the gold and the picture to rise together.
    r.itemGold = ui::Fill(w, "Gold", item->transform(), Place::Fill(), Palette::Title);
    r.itemGold->sprite = engine::Sprite("ball");
    r.itemGold->type = engine::Image::Type::Filled;
    r.itemGold->fillMethod = engine::Image::FillMethod::Vertical;
    r.itemGold->fillOrigin = 0;
    r.itemGold->fillAmount = 0;
    r.itemGold->raycastTarget = false;
    // At 45 percent opacity this copy shows the part of the picture not yet earned, while the
    // filled copy above covers the earned part.
    r.itemBack = ui::Fill(w, "Picture", item->transform(), Place::Fill(), Color(1, 1, 1, 0.45f));
    r.itemBack->raycastTarget = false;
    r.itemFill = ui::Fill(w, "Fill", item->transform(), Place::Fill(), Color::White());
    r.itemFill->type = engine::Image::Type::Filled;
    r.itemFill->fillMethod = engine::Image::FillMethod::Vertical;
    r.itemFill->fillOrigin = 0;
    r.itemFill->raycastTarget = false;
    // The track runs from 160 to 590 across the 800 wide bar. The item ends at 132 and the percent
    // text's box starts at 606, so neither touches it.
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
    // The caption sits above the track: it is centred 36 over the bar's middle, the track 14 under
    // it. The left pivot makes 160 its left edge, in line with the track's.
    ui::Label(w, "Caption", b, Place::At({0, 0.5f}, {160, 36}, {430, 50}), "", 36,
              Palette::TextMuted, TextAnchor::MiddleLeft, "Percent.NewItem")
        ->rectTransform()
        ->pivot = {0, 0.5f};
    // With the pivot on the left, the 160 offset marks where the track begins, not its centre.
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
    // The coin stands just left of the amount: its right edge is 200 from the button's right side,
    // and the amount's box reaches to 196.
    ui::CoinIcon(w, f, Place::At({1, 0.5f}, {-200, 0}, {64, 64}));
    r.freeCoinsAmount = ui::Label(w, "Amount", f, Place::At({1, 0.5f}, {-36, 0}, {160, 100}), "",
                                  50, Palette::CoinGold, TextAnchor::MiddleRight);
    r.freeCoinsAmount->wrap = false;
    // Hidden as a whole through the root, so showing the rewards takes one switch; the parts
    // inside stay active.
    r.root->SetActive(false);
    return r;
}

// The earned item, offered over the whole end window: free the first time, for an
// advertisement later (with a way out).
EconomyUi::Offer BuildOffer(engine::World& w, engine::Transform& panel) {
    EconomyUi::Offer o;
    // The sheet fills the end window's panel and so covers the goals, rewards and buttons while an
    // offer is open.
    engine::Image* sheet =
        ui::Panel(w, "Item Offer", panel, Place::Fill(), Palette::Panel, 56, Palette::PanelEdge);
    o.root = &sheet->gameObject();
    engine::Transform& t = sheet->transform();
    engine::UIText* title = ui::Label(w, "Title", t, Place::At(kTop, {0, -180}, {760, 140}), "", 90,
                                      Palette::Title, TextAnchor::MiddleCenter, "Percent.NewItem");
    title->outlineWidth = 4;
    engine::Image* halo = ui::Fill(w, "Halo", t, Place::At(kTop, {0, -380}, {540, 540}),
                                   Color(1, 0.83f, 0.42f, 0.35f));
    halo->sprite = engine::Sprite("glow");
    halo->raycastTarget = false;
    engine::Image* base =
        ui::Fill(w, "Ball", halo->transform(), Place::Centre({}, {320, 320}), Palette::Title);
    base->sprite = engine::Sprite("ball");
    base->raycastTarget = false;
    // White leaves the picture's own colours unchanged. The sprite is chosen later, since it
    // depends on the item earned.
    o.picture = ui::Fill(w, "Item", base->transform(), Place::Fill(), Color::White());
    o.picture->raycastTarget = false;
    // This button and the advertisement one have the same place and size, so only one of them may
    // be active at a time.
    o.free =
        ui::MakeButton(w, "Get Item Free Button", t, Place::At({0.5f, 0}, {0, 520}, {620, 160}),
                       ui::MainButton(), "Percent.GetFree");
    o.ads = ui::MakeButton(w, "Get Item Ads Button", t, Place::At({0.5f, 0}, {0, 520}, {620, 160}),
                           {Palette::Good, Color::White(), 66, 44}, "Percent.Get");
    // Sits 30 below the shared button slot: it takes 380 to 490 from the bottom, and the slot
    // begins at 520.
    o.no = ui::MakeButton(w, "Item No Thanks Button", t, Place::At({0.5f, 0}, {0, 380}, {480, 110}),
                          {Color::Clear(), Palette::TextMuted, 46, 30}, "ReviveWindow.NoThanks");
    // The objects are kept beside the buttons so that a choice can be shown or hidden without
    // going through its Button.
    o.freeButton = &o.free->gameObject();
    o.adsButton = &o.ads->gameObject();
    o.noThanks = &o.no->gameObject();
    o.freeButton->SetActive(false);  // the scene's layout; the first offer swaps it in
    o.root->SetActive(false);
    return o;
}

}  // namespace

// The start screen and the end window must already be built in ui, as their transforms are used as
// parents without a check. The result holds plain pointers to objects in the world and is good
// only while those objects live.
EconomyUi BuildEconomyUi(engine::World& w, GameUi& ui) {
    EconomyUi e;
    e.startCoins =
        CoinCounter(w, ui.startRect->transform(), Place::At(kTopRight, {-36, -40}, {300, 120}));
    engine::Transform& panel = ui.end.main->transform();
    // A badge on the panel's top edge: above it, it would cover the dimmed top bar's level.
    e.endCoins = CoinCounter(w, panel, Place::At(kTop, {0, 0}, {320, 110}));
    // A centred pivot makes the 110 high pill straddle the edge, with 55 above it and 55 below.
    e.endCoins.root->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    e.rewards = BuildRewards(w, panel);
    // Added after the rewards because later children are drawn over earlier ones, and the offer
    // has to cover them.
    e.offer = BuildOffer(w, panel);
    return e;
}

}  // namespace scenes
