/*
 * Wires up the skins feature of a level scene; what runs later is mostly the handlers connected
 * here. WireSkins reads the catalogue, makes one content manager for balls and one for guns, sends
 * their skin changes to the balls and the launcher, then gives each tab a grid and a random
 * purchase. Later steps point at objects made by earlier ones, so the order counts. Both purchases
 * share one button and price, and a flag for the shown tab decides whose events reach them. While
 * either purchase animates, paging, closing and changing tabs are held off.
 */
#include "scenes/skins_wiring.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_text.h"
#include "game/chain/ball_form.h"
#include "game/chain/ball_form_manager.h"
#include "game/chain/game_config.h"
#include "game/economy/coin_ui.h"
#include "game/economy/interface_tools.h"
#include "game/economy/money_store.h"
#include "game/level/play_holds.h"
#include "game/shooting/gun.h"
#include "game/skins/buy_random.h"
#include "game/skins/content_manager.h"
#include "game/skins/notification.h"
#include "game/skins/set_cost.h"
#include "game/skins/skin_keys.h"
#include "game/skins/skins.h"
#include "game/skins/skins_catalog.h"
#include "game/skins/skins_ui_window.h"
#include "game/startup/screen_names.h"
#include "game/ui/hardware_back.h"
#include "game/ui/start_window.h"
#include "game/ui/widgets/paged_scroll.h"
#include "scenes/game_ui.h"
#include "scenes/palette.h"
#include "scenes/skins_ui.h"

namespace scenes {

namespace {

using game::InterfaceTools;

constexpr float kOpenSeconds = 0.3f;
constexpr float kCloseSeconds = 0.22f;
constexpr int kLauncherOrder = 99;  // the launcher's base and rim on the field

// The page dots under the balls' grid.
class PageDots : public engine::Component, public game::IPageAcceptor {
public:
    // Borrowed pointers, one per dot, with the index in the list being the page number.
    std::vector<engine::Image*> dots;
    // The count is ignored because the dots are laid out beforehand and handed over in `dots`.
    void SetPageCount(std::int32_t) override {}
    // Repaints every dot, so no earlier page has to be remembered. With three dots, page 1 gives
    // dot 1 the title colour and dots 0 and 2 the muted one at half alpha; a page outside the list
    // leaves them all muted.
    void SetPage(std::int32_t page) override {
        for (std::size_t i = 0; i < dots.size(); ++i)
            dots[i]->color = static_cast<std::int32_t>(i) == page
                                 ? Palette::Title
                                 : Palette::TextMuted.WithAlpha(0.5f);
    }
};

// Back closes the window (the back key leaves it alone while the window holds play).
class SkinsBack : public engine::Component {
public:
    game::Skins* skins = nullptr;
    game::SkinsUI::Window* window = nullptr;
    // Must be set before back can be pressed with the window open, as calling an empty
    // std::function throws.
    std::function<bool()> busy;  // a purchase under way keeps the window
    void LateUpdate() override {
        if (!gameObject().world().input().backPressedThisFrame()) return;
        // `busy` is asked only while the window is open. If it answers true the press is dropped,
        // not kept for later.
        if (window->IsOpen() && !busy()) skins->CloseWindow();
    }
};

// The window grows out of the screen and fades in, on real time (play is held meanwhile).
void Animate(game::SkinsUI::Window& window) {
    // The handler owes the window a call to `done`: the scale tween makes it on completion, or the
    // early return does when there is no `main`. The fade never reports, so both tweens last the
    // same time to end together.
    window.onOpenStart.Connect(&window, [](engine::RectTransform* main, engine::CanvasGroup* group,
                                           game::SkinsUI::Window::Done done) {
        if (group) {
            // Opening sets the starting alpha itself, because an earlier close leaves the group at
            // 0 but the first opening may find it at another value.
            group->alpha = 0;
            engine::Tweens::To([group] { return group->alpha; },
                               [group](float a) { group->alpha = a; }, 1, kOpenSeconds)
                .SetTarget(group->gameObject())
                .SetUpdate(true);
        }
        // With no panel there is no scale tween to carry `done`, so the window is told at once,
        // without waiting for the fade.
        if (!main) {
            done();
            return;
        }
        main->transform().localScale = {0.86f, 0.86f, 1};
        engine::Tweens::DoScale(main->transform(), 1.0f, kOpenSeconds)
            .SetEase(engine::Ease::OutCubic)
            .SetUpdate(true)
            .OnComplete(done);
    });
    // Closing mirrors opening, but sets no starting alpha or scale: it goes on from whatever the
    // window has. It is also shorter and shrinks less, to 0.9 where opening starts from 0.86.
    window.onCloseStart.Connect(&window, [](engine::RectTransform* main, engine::CanvasGroup* group,
                                            game::SkinsUI::Window::Done done) {
        if (group) {
            engine::Tweens::To([group] { return group->alpha; },
                               [group](float a) { group->alpha = a; }, 0, kCloseSeconds)
                .SetTarget(group->gameObject())
                .SetUpdate(true);
        }
        if (!main) {
            done();
            return;
        }
        engine::Tweens::DoScale(main->transform(), 0.9f, kCloseSeconds)
            .SetEase(engine::Ease::OutCubic)
            .SetUpdate(true)
            .OnComplete(done);
    });
}

// The launcher's skin: the barrel takes the Foreground, a picture over the base the
// Background.
void WireGun(engine::World& w, game::ContentManager& guns) {
    engine::GameObject* launcher = w.Find("Launcher");
    auto* gun = launcher ? launcher->GetComponent<game::Gun>() : nullptr;
    // A scene without a launcher, or with one that has no Gun, simply gets no gun skin: nothing is
    // created or connected.
    if (!gun) return;
    float d = game::GameConfig::Shared().General.BallOffset;
    engine::GameObject* skinObj = w.CreateObject("Skin", &launcher->transform());
    auto* skin = skinObj->AddComponent<engine::SpriteRenderer>();
    // The picture is a square sized from the ball spacing, so it follows the config: a BallOffset
    // of 0.5 gives a side of 1.2.
    skin->size = {d * 2.4f, d * 2.4f};
    skin->sortingOrder = kLauncherOrder;
    // The skin lies on the base, under the ring round the loaded ball.
    for (engine::Transform* part : launcher->transform().Children())
        if (part->gameObject().name == "Rim") {
            // Sorting order 100 against the skin's 99. Without the raise, skin and rim could share
            // an order and the ring might be covered.
            if (auto* rim = part->gameObject().GetComponent<engine::SpriteRenderer>())
                rim->sortingOrder = kLauncherOrder + 1;
        }
    // The barrel's own sprite is read here, before the handler below can replace it. Read any
    // later, it might already be a skin's Foreground and the plain barrel would be lost.
    engine::Sprite barrel("rounded");
    if (auto* r = gun->gun.Get()) barrel = r->sprite;
    guns.onChangeSkinSpritePair.Connect({gun, skin}, [gun, skin, barrel](game::SpritePair pair) {
        // A pair with no Foreground puts the plain barrel back, so the last skin's barrel does not
        // stay on.
        gun->SetSkin(pair.Foreground ? pair.Foreground : barrel);
        skin->sprite = pair.Background;
    });
}

}  // namespace

void AttachBallForm(engine::GameObject& ball, engine::SpriteRenderer* body,
                    engine::SpriteRenderer* front) {
    auto* form = ball.AddComponent<game::BallForm>();
    form->background.Reset(body);
    form->foreground.Reset(front);
}

void WireSkins(engine::World& w, GameUi& ui) {
    game::SkinsCatalog catalog = game::SkinsCatalog::Read();
    engine::GameObject* data = w.CreateObject("Skins");

    // What is owned and worn.
    auto* balls = data->AddComponent<game::ContentManager>();
    balls->skins = catalog.OfKind(game::ItemKind::Ball);
    auto* guns = data->AddComponent<game::ContentManager>();
    guns->skins = catalog.OfKind(game::ItemKind::Gun);
    // The guns' manager gets its own key for the worn skin; the balls' one keeps its default.
    guns->currentKey = game::SkinKeys::CurrentGunSkin;

    // Every ball wears the skin: those made before the first frame too, and those waiting when
    // it changes.
    auto* forms = data->AddComponent<game::BallFormManager>();
    game::SpritePair worn = balls->GetCurrentSpriteSkin();
    // If the worn pair has no Background, the first ball of the catalogue stands in. The `front()`
    // call relies on the ball list not being empty, and on `skins` having been filled above.
    forms->SetPair(worn.Background ? worn : balls->skins.front().spritePair);
    // SetPair comes first because ApplyToAll takes no pair of its own: it works from the one the
    // manager holds.
    balls->onChangeSkinSpritePair.Connect(forms, [forms](game::SpritePair pair) {
        forms->SetPair(pair);
        forms->ApplyToAll();
    });
    WireGun(w, *guns);

    // Category ids count from 0, so the page count is the highest id plus one: ids 0, 0 and 2 give
    // 3 pages, with page 1 counted though it has no balls. Starting from 1 keeps one page even for
    // an empty list.
    int pages = 1;
    for (const game::Item& item : balls->skins)
        pages = std::max(pages, item.categoryId + 1);
    SkinsUi s = BuildSkinsUi(w, ui, pages);

    auto* window = s.root->AddComponent<game::SkinsUI::Window>();
    window->background.Reset(s.background);
    window->main.Reset(s.main);
    Animate(*window);

    // The two grids; the balls' one runs the window and its screens.
    auto makeGrid = [&](const char* name, game::ContentManager* content, SkinsUi::Tab& tab) {
        auto* grid = w.CreateObject(name)->AddComponent<game::Skins>();
        grid->window.Reset(window);
        grid->container = InterfaceTools::Slot<game::IContent>(content);
        // Pages are added in order, so a container's place in `contents` is its page number.
        for (engine::GameObject* page : tab.pages)
            grid->contents.emplace_back(page);
        grid->cellTemplate = tab.cellTemplate;
        return grid;
    };
    game::Skins* ballGrid = makeGrid("Ball Skins", balls, s.balls);
    game::Skins* gunGrid = makeGrid("Gun Skins", guns, s.guns);

    // The random purchase of each tab.
    auto* money = w.FindObjectOfType<game::MoneyStore>();
    // Each purchase sits on its grid's object and draws on that tab's content, while the money,
    // the prices and the selection frame are common to both.
    auto makeBuy = [&](game::Skins* grid, game::ContentManager* content) {
        auto* buy = grid->gameObject().AddComponent<game::BuyRandom>();
        buy->money = InterfaceTools::Slot<game::IMoney>(money);
        buy->container = InterfaceTools::Slot<game::IContent>(content);
        buy->skins = InterfaceTools::Slot<game::ISkins>(grid);
        buy->costUnit = catalog.costUnit;
        buy->costMax = catalog.costMax;
        buy->selectionFrame.Reset(s.selectionFrame);
        return buy;
    };
    game::BuyRandom* buyBalls = makeBuy(ballGrid, balls);
    game::BuyRandom* buyGuns = makeBuy(gunGrid, guns);

    // Pages: arrows, swipe and dots, told to the balls' purchase too.
    engine::GameObject* pagesObj = &s.ballScroll->gameObject();
    auto* step = pagesObj->AddComponent<game::StepScroll>();
    step->scroll.Reset(s.ballScroll);
    auto* arrows = s.balls.panel->AddComponent<game::ArrowsScroll>();
    arrows->left.Reset(s.leftArrow->gameObject().GetComponent<engine::Image>());
    arrows->right.Reset(s.rightArrow->gameObject().GetComponent<engine::Image>());
    auto* dots = s.balls.panel->AddComponent<PageDots>();
    dots->dots = s.pageDots;
    // Each page change goes to these three. The guns' purchase is not among them, since the guns
    // have a single page.
    step->pageAcceptors = {InterfaceTools::Slot<game::IPageAcceptor>(buyBalls),
                           InterfaceTools::Slot<game::IPageAcceptor>(arrows),
                           InterfaceTools::Slot<game::IPageAcceptor>(dots)};
    // The arrows test `enabled()` themselves because a click handler runs whether or not the
    // component is enabled; the purchase animation turns `step` off further down.
    s.leftArrow->onClick.Connect(step, [step] {
        if (step->enabled()) step->Left();
    });
    s.rightArrow->onClick.Connect(step, [step] {
        if (step->enabled()) step->Right();
    });
    ballGrid->choosePageToOutsideEvent.Connect(step,
                                               [step](std::int32_t page) { step->SetPage(page); });

    // One buy button and price for the tab shown.
    auto shownGuns = std::make_shared<bool>(false);
    engine::Button* buyButton = s.buyButton;
    auto* price = buyButton->gameObject().AddComponent<game::SetCost>();
    price->cost.Reset(s.cost);
    // Both purchases are connected for good, and each event is dropped unless its tab is the one
    // shown. With the guns shown the flag is true, so a price from the balls' purchase (`gunsTab`
    // false) is ignored. The flag is a shared pointer because the handlers outlive this function
    // and must all see the same value.
    auto route = [&](game::BuyRandom* buy, bool gunsTab) {
        buy->onInteractable.Connect(buyButton, [buyButton, shownGuns, gunsTab] {
            if (*shownGuns == gunsTab) buyButton->interactable = true;
        });
        buy->onNotInteractable.Connect(buyButton, [buyButton, shownGuns, gunsTab] {
            if (*shownGuns == gunsTab) buyButton->interactable = false;
        });
        buy->onSetCost.Connect(price, [price, shownGuns, gunsTab](std::int32_t cost) {
            if (*shownGuns == gunsTab) price->SetCostValue(cost);
        });
    };
    route(buyBalls, false);
    route(buyGuns, true);
    // The flag is read at the click, not when connecting, so the button buys for the tab shown at
    // that moment.
    buyButton->onClick.Connect({buyBalls, buyGuns}, [buyBalls, buyGuns, shownGuns] {
        (*shownGuns ? buyGuns : buyBalls)->BuyRandomItem();
    });

    // Tabs: each reported as its own screen, framed by the advertisements.
    SkinsUi::Tab ballTab = s.balls, gunTab = s.guns;
    // The tabs are captured by value because `s` ends with this function, and the lambda is
    // mutable because ShowTabLook takes a non-const Tab. The flag is set before SetPage, so
    // whatever the shown purchase reports in answer passes the filter in `route`.
    ballGrid->onShowTab.Connect({buyBalls, buyGuns}, [ballTab, gunTab, shownGuns, buyBalls,
                                                      buyGuns](const std::string& tab) mutable {
        *shownGuns = std::string_view(tab) == std::string_view(game::ScreenNames::SkinsGuns);
        ShowTabLook(ballTab, !*shownGuns);
        ShowTabLook(gunTab, *shownGuns);
        game::BuyRandom* shown = *shownGuns ? buyGuns : buyBalls;
        // Hands the purchase the page it already has: coming back to balls left on page 2 calls
        // SetPage(2), so the page itself does not move.
        shown->SetPage(shown->category);
    });
    // The starting look has to agree with the flag, which begins as false: balls shown, guns not.
    ShowTabLook(ballTab, true);
    ShowTabLook(gunTab, false);

    // While the frame hops, the window stays as it is: its other keys do nothing (they keep
    // their look; only the buy button shows it is off).
    auto hopping = [buyBalls, buyGuns] {
        return buyBalls->IsAnimating() || buyGuns->IsAnimating();
    };
    for (game::BuyRandom* buy : {buyBalls, buyGuns}) {
        // The guns' purchase pauses the balls' pages as well, as both are connected to the same
        // `step`.
        buy->onStartAnimation.Connect(step, [step] { step->SetEnabled(false); });
        buy->onEndAnimation.Connect(step, [step] { step->SetEnabled(true); });
    }
    // In and out of the window.
    s.openButton->onClick.Connect(ballGrid, [ballGrid] {
        // Play was tapped first: the start screen is on its way out.
        if (!game::PlayHolds::IsHeld(game::StartWindow::kPlayFadeHold)) ballGrid->OpenWindow();
    });
    s.closeButton->onClick.Connect(ballGrid, [ballGrid, hopping] {
        if (!hopping()) ballGrid->CloseWindow();
    });
    // Both tab buttons call the balls' grid, the only one whose onShowTab is connected above.
    s.balls.button->onClick.Connect(ballGrid, [ballGrid, hopping] {
        if (!hopping()) ballGrid->ShowAdsOnBallTabClick();
    });
    s.guns.button->onClick.Connect(ballGrid, [ballGrid, hopping] {
        if (!hopping()) ballGrid->ShowAdsOnGunsTabClick();
    });
    auto* back = data->AddComponent<SkinsBack>();
    back->skins = ballGrid;
    back->window = window;
    back->busy = hopping;
    // The entry is read from the root object and not written out again, so renaming that object
    // changes it here too.
    if (auto* hardware = w.FindObjectOfType<game::HardwareBack>())
        hardware->ignoreWhileHeld.push_back(s.root->name);

    // The balance in the window.
    auto* counter = s.balance->gameObject().AddComponent<game::CoinUI>();
    counter->coins.Reset(s.balance);
    // The store is optional here: without one the balance label is still set up, but nothing is
    // registered to update it.
    if (money) money->coinsUI.push_back(InterfaceTools::Slot<game::ICoinUI>(counter));

    // Badges: each tab's, and the start screen's for either.
    auto badge = [](engine::GameObject* dot, game::BuyRandom* buy) {
        // The notifier goes on the dot's parent, not on the dot, because it switches the dot off
        // and has to stay active itself to switch it on again. The dot must therefore have a
        // parent.
        auto* n = dot->transform().Parent()->gameObject().AddComponent<game::Notification>();
        n->notifyInfo = InterfaceTools::Slot<game::INotifyGetter>(buy);
        n->onSmthAvailable.Connect(dot, [dot] { dot->SetActive(true); });
        n->onNotAvailable.Connect(dot, [dot] { dot->SetActive(false); });
    };
    badge(s.balls.badge, buyBalls);
    badge(s.guns.badge, buyGuns);
    // One flag per purchase, both false at first, kept on the heap so that the handlers of both
    // notifiers share them after this function returns.
    auto either = std::make_shared<std::array<bool, 2>>();
    engine::GameObject* openBadge = s.openBadge;
    for (int i = 0; i < 2; ++i) {
        game::BuyRandom* buy = i == 0 ? buyBalls : buyGuns;
        auto* n = s.openButton->gameObject().AddComponent<game::Notification>();
        n->notifyInfo = InterfaceTools::Slot<game::INotifyGetter>(buy);
        n->onSmthAvailable.Connect(openBadge, [openBadge, either, i] {
            (*either)[static_cast<std::size_t>(i)] = true;
            openBadge->SetActive(true);
        });
        n->onNotAvailable.Connect(openBadge, [openBadge, either, i] {
            (*either)[static_cast<std::size_t>(i)] = false;
            // The dot goes out only when neither has anything. From {true, true}, the balls
            // running out gives {false, true} and it stays; the guns running out as well gives
            // {false, false} and hides it.
            openBadge->SetActive((*either)[0] || (*either)[1]);
        });
    }
    (void)gunGrid;
}

}  // namespace scenes
