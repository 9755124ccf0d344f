/*
 * Builds the toast widgets and the rate window from UI nodes, then ties them to the level's
 * events. WireWidgets is the entry: it makes the toast first, then the window, whose builder adds
 * one star at a time to a row. Two handlers share a heap flag: level completion writes whether a
 * rating is due, and the end window's open-end event reads and clears it before opening the rate
 * window. The end window's root must already exist when the wiring runs.
 */
#include "scenes/widgets_wiring.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/level/level_target.h"
#include "game/ui/localization/localizator.h"
#include "game/ui/tween_base.h"
#include "game/ui/widgets/rate_window.h"
#include "game/ui/widgets/star.h"
#include "game/ui/widgets/toast.h"
#include "game/ui/widgets/toast_message_script.h"
#include "game/ui/widgets/toast_view.h"
#include "game/ui/window_end.h"
#include "scenes/ads_wiring.h"
#include "scenes/game_ui.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"

namespace scenes {

using engine::Color;
using engine::TextAnchor;
using engine::Vector2;
using ui::Place;

namespace {

// Middle of the top edge; y offsets from it are negative to go down.
constexpr Vector2 kTop{0.5f, 1};
constexpr Color kStarGold = Color::Hex(0xffc93c);
// The row layout in BuildRateWindow uses 2 as the middle index, (5 - 1) / 2, so a change here
// needs a change there.
constexpr int kStars = 5;

// Factory passed to the toast as its message template. It carries just the script; the visible
// pill is built separately in BuildToastView.
engine::GameObject* BuildToastMessage(engine::World& w) {
    engine::GameObject* o = w.CreateObject("Toast Message");
    o->AddComponent<game::ToastMessageScript>();
    return o;
}

// The in-game short message: a dark pill low on the screen, over every window.
void BuildToastView(engine::World& w) {
    auto* canvas = w.CreateObject("Toast Canvas")->AddComponent<engine::Canvas>();
    canvas->SetOrder(50);
    engine::Image* pill =
        ui::Panel(w, "Toast", canvas->transform(), Place::At({0.5f, 0}, {0, 90}, {920, 130}),
                  Color::Hex(0x0b0f1e, 0.92f), 70, Palette::PanelEdge);
    // The pill lies over the windows, so it must not catch clicks meant for what is under it.
    pill->raycastTarget = false;
    engine::UIText* text =
        ui::Label(w, "Text", pill->transform(), Place::Fill(), "", 44, Palette::Text);
    // The group sits on the pill, the parent of the text, so one alpha value covers both.
    auto* group = pill->gameObject().AddComponent<engine::CanvasGroup>();
    auto* view = pill->gameObject().AddComponent<game::ToastView>();
    view->text.Reset(text);
    view->group.Reset(group);
    // A function rather than a number, so the view gets the banner's room as it is at the time of
    // asking.
    view->footRoom = [] { return BannerRoomNow(); };
    group->alpha = 0;
}

// Both components sit on the same star object: the caller needs the button for its click and the
// star for the window's list.
struct StarParts {
    engine::Button* button = nullptr;
    game::Star* star = nullptr;
};

// The index is zero-based and serves only the node name, so 0 gives "Star 1"; x is the offset from
// the row's centre.
StarParts BuildStar(engine::World& w, engine::Transform& row, int index, float x) {
    StarParts s;
    std::string name = "Star " + std::to_string(index + 1);
    engine::Image* back =
        ui::Fill(w, name, row, Place::Centre({x, 0}, {124, 124}), Palette::Secondary);
    back->sprite = engine::Sprite("circle");
    s.button = back->gameObject().AddComponent<engine::Button>();
    s.button->targetGraphic.Reset(back);
    engine::UIText* icon =
        ui::Label(w, "Icon", back->transform(), Place::Centre({0, 4}, {124, 124}), "\u2605", 88,
                  Color::White());
    // The icon's box is as large as the disc behind it and would take the clicks, while the
    // button's target graphic is the disc.
    icon->raycastTarget = false;
    icon->outlineWidth = 0;
    s.star = back->gameObject().AddComponent<game::Star>();
    s.star->buttonElements.Button.Reset(back);
    s.star->buttonElements.Icon.Reset(&icon->gameObject());
    // The stars up to the choice light; the rest dim.
    s.star->baseState = {Palette::Secondary,
                         engine::WeakRef<engine::GameObject>(&icon->gameObject()), 1};
    s.star->activeState = {kStarGold, engine::WeakRef<engine::GameObject>(&icon->gameObject()),
                           1.1f};
    s.star->disabledState = {Palette::PanelInset,
                             engine::WeakRef<engine::GameObject>(&icon->gameObject()), 0.92f};
    s.star->startScaleAnimation.AddListener([](engine::Transform* t, float scale) {
        if (!t) return;
        // A tween still running from an earlier choice would fight the new one over the same
        // scale, so it is ended first.
        engine::Tweens::KillTweensOf(*t);
        engine::Tweens::DoScale(*t, scale, 0.25f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    });
    return s;
}

game::RateWindow* BuildRateWindow(engine::World& w, engine::Transform& canvas) {
    GameUi::WindowParts frame = BuildWindowFrame(w, "Rate Window", canvas, {900, 860});
    engine::Transform& p = frame.main->transform();
    engine::UIText* title = ui::Label(w, "Title", p, Place::At(kTop, {0, -90}, {660, 110}), "", 62,
                                      Palette::Title, TextAnchor::MiddleCenter, "Rate.Title");
    title->outlineWidth = 4;
    ui::Label(w, "Caption", p, Place::At(kTop, {0, -205}, {780, 100}), "", 44, Palette::TextMuted,
              TextAnchor::MiddleCenter, "Rate.Text");

    auto* window = frame.root->AddComponent<game::RateWindow>();
    window->background.Reset(frame.background);
    window->main.Reset(frame.main);
    engine::RectTransform* row = ui::Node(w, "Stars", p, Place::At(kTop, {0, -370}, {820, 160}));
    for (int i = 0; i < kStars; ++i) {
        // Centred on the middle star: i - 2 runs from -2 to 2, so x is -316, -158, 0, 158 and 316.
        // With a disc radius of 62 the outer edges reach 378, inside the row's half width of 410.
        StarParts s = BuildStar(w, row->transform(), i, (static_cast<float>(i) - 2) * 158);
        window->stars.emplace_back(s.star);
        // Ratings count from 1: the first star chooses 1 and the last 5. The index is captured by
        // value because the handler outlives the loop.
        s.button->onClick.Connect(window, [window, i] { window->Choose(i + 1); });
    }
    engine::Button* rate =
        ui::MakeButton(w, "Rate Button", p, Place::At({0.5f, 0}, {0, 90}, {620, 160}),
                       ui::MainButton(), "Rate.Rate");
    window->rateButton.Reset(rate);
    rate->onClick.Connect(window, &game::RateWindow::Rate);
    engine::Button* close =
        ui::MakeButton(w, "Rate Close Button", p, Place::At({1, 1}, {-22, -22}, {100, 100}),
                       {Palette::Secondary, Palette::Text, 56, 55}, "", "\u2715");
    close->onClick.Connect(window, &game::RateWindow::Close);

    // Looked up once, while building: with no TweenBase in the world at this point, none of the
    // three open and close handlers is connected.
    if (auto* tweens = w.FindObjectOfType<game::TweenBase>()) {
        engine::GameObject* root = frame.root;
        window->onOpenStart.Connect(
            {root, tweens},
            [root, tweens](engine::CanvasGroup* g, engine::RectTransform* m, game::Window* win) {
                // The root is switched on before the opening tween is started on its parts;
                // onCloseEnd switches it off again.
                root->SetActive(true);
                tweens->OpenWindow(g, m, win);
            });
        window->onCloseStart.Connect(tweens, &game::TweenBase::CloseWindow);
        window->onCloseEnd.Connect(root, [root] { root->SetActive(false); });
    }
    // The toast is looked up when the event fires, not captured, because the one built with this
    // scene may not be the one that stays. With no instance the thanks are skipped.
    window->onLowRating.AddListener([] {
        if (game::Toast* toast = game::Toast::Instance())
            toast->CallToast(game::Localizator::GetTextValue("Rate.Thanks"));
    });
    return window;
}

}  // namespace

// Returns early in two cases: without a "Windows Canvas" only the toast is wired, and without a
// WindowEnd on the end root the rate window is built but not connected to the end of a level.
void WireWidgets(engine::World& w, GameUi& ui, game::LevelTarget& level) {
    // One for the whole game: the copy a later scene makes goes away by itself.
    engine::GameObject* toastObj = w.CreateObject("Toast");
    auto* toast = toastObj->AddComponent<game::Toast>();
    toast->messageTemplate = engine::Template("Toast Message", BuildToastMessage);
    BuildToastView(w);

    engine::GameObject* windowsCanvas = w.Find("Windows Canvas");
    if (!windowsCanvas) return;
    game::RateWindow* rate = BuildRateWindow(w, windowsCanvas->transform());

    // The rate window comes up over the end window once it is open, after a won level that
    // asks for a rating.
    auto* end = ui.end.root->GetComponent<game::WindowEnd>();
    if (!end) return;
    // Owned by both handlers below, which run long after this function has returned.
    auto due = std::make_shared<bool>(false);
    // Assigned on each completion rather than only set, so a win without an offer also clears a
    // flag left over from an earlier one.
    level.onComplete.Connect(&level, [&level, due] {
        // Raised before the level counter moves on: the entry of the level just won.
        *due = level.levelsRewardInfo.ForLevel(game::LevelTarget::CurrentLevel()).RateOffer;
    });
    end->onOpenEnd.Connect(rate, [rate, due] {
        // The flag is cleared before WantsRating is asked, so one win leads to at most one offer
        // even if the end window opens again.
        if (!*due) return;
        *due = false;
        // A player who gave the store a good rating is not asked again.
        if (rate->WantsRating()) rate->Open();
    });
}

}  // namespace scenes
