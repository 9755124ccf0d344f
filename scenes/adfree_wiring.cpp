/*
 * Builds the two windows and the button of the ad-free offer, registers them as templates, and
 * hooks the offer into the start screen. WireAdFree hands the builders over as functions, makes
 * the button's slot, creates the launcher if there is none, and adds an open point that
 * AdFreeStart calls once the splash and privacy holds are gone. Both windows get their opening,
 * closing and back-key behaviour from Animate. AdsDisabledUntil stands apart from the building: it
 * reads the reward's end from the launcher's timers, or from the stored preferences while the
 * launcher has no logic yet.
 */
#include "scenes/adfree_wiring.h"

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/adfree/congrats_window.h"
#include "game/adfree/disable_ads_factory.h"
#include "game/adfree/disable_ads_window.h"
#include "game/adfree/disable_ads_window_open_point.h"
#include "game/adfree/disable_button.h"
#include "game/adfree/launch_disable_window.h"
#include "game/adfree/timer.h"
#include "game/adfree/timer_data.h"
#include "game/bot/autoplay_buttons.h"
#include "game/economy/prefs_keys.h"
#include "game/level/play_holds.h"
#include "game/privacy/privacy.h"
#include "game/ui/hardware_back.h"
#include "game/ui/splash.h"
#include "game/ui/tween_base.h"
#include "scenes/game_ui.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"

namespace scenes {

using engine::Color;
using engine::TextAnchor;
using engine::Vector2;
using ui::Place;

namespace {

// Anchors are fractions of the parent with y pointing up, so offsets from the top edge are
// negative to go down and offsets from the bottom edge are positive.
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottom{0.5f, 0};
constexpr Vector2 kTopRight{1, 1};
constexpr Color kNoAdsRed = Color::Hex(0xff5a5f);
constexpr Color kAdFace = Color::Hex(0xfff1c9);
constexpr Color kAdText = Color::Hex(0x3a2200);

// The "no advertisements" sign: a pale disc marked AD, crossed by a red ring and bar.
void NoAdsSign(engine::World& w, engine::Transform& parent, const Place& place) {
    // Everything scales from the width alone, so the place should be square. At 250 units the
    // letters get size 100 and the bar is 225 by 27.5.
    float d = place.size.x;
    engine::Image* face = ui::Fill(w, "No Ads Sign", parent, place, kAdFace);
    face->sprite = engine::Sprite("circle");
    // The sign's images stay out of hit testing, so a tap on the sign goes to what lies beneath
    // it, such as the start-screen button it decorates.
    face->raycastTarget = false;
    engine::UIText* ad =
        ui::Label(w, "AD", face->transform(), Place::Fill(), "AD", d * 0.4f, kAdText);
    ad->outlineWidth = 0;
    ad->wrap = false;
    engine::Image* ring = ui::Fill(w, "Ring", face->transform(), Place::Fill(), kNoAdsRed);
    ring->sprite = engine::Sprite("ring");
    ring->raycastTarget = false;
    engine::Image* bar =
        ui::Fill(w, "Bar", face->transform(), Place::Centre({}, {d * 0.9f, d * 0.11f}), kNoAdsRed);
    bar->sprite = engine::Sprite("rounded");
    bar->raycastTarget = false;
    // The bar is laid out level and then turned, so its length of 0.9 of the diameter runs along
    // the diagonal and stays within the disc.
    bar->transform().localRotation = 45;
}

// The root of a template: a full-screen element, placed once it has a parent.
engine::GameObject* FullScreenRoot(engine::World& w, const std::string& name) {
    engine::GameObject* o = w.CreateObject(name);
    auto* r = o->AddComponent<engine::RectTransform>();
    // Anchors in opposite corners with a zero size delta make the element exactly as large as its
    // parent, so no size has to be known here.
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    return o;
}

// Opens and closes with the scene's standard animation (none without one), shows its object
// only in between, and runs its end action once closed.
void Animate(game::AdFreeWindow& window, engine::GameObject& root, engine::Image& background,
             engine::World& w) {
    // The dim image gets a group of its own, apart from the one the builders put on the root. The
    // panel is a sibling of the image, so changing this group leaves the panel alone.
    window.background.Reset(background.gameObject().AddComponent<engine::CanvasGroup>());
    engine::GameObject* rootObj = &root;
    game::TweenBase* tweens = w.FindObjectOfType<game::TweenBase>(true);
    if (tweens) window.parameters = tweens->parameters;
    // The handlers look the animator up again at each opening and closing, because it may be gone
    // by then. A null result takes the same path as a scene that never had one.
    engine::WeakRef<game::TweenBase> tweenRef(tweens);
    window.onOpenStart.Connect(
        rootObj,
        [rootObj, tweenRef](engine::CanvasGroup* g, engine::RectTransform* m, game::Window* win) {
            // The root is switched on before the animation begins, so the opening plays on an
            // active object.
            rootObj->SetActive(true);
            if (game::TweenBase* t = tweenRef.Get()) {
                t->OpenWindow(g, m, win);
            } else {
                win->onOpenEnd.Raise();
            }
        });
    window.onCloseStart.Connect(
        rootObj, [tweenRef](engine::CanvasGroup* g, engine::RectTransform* m, game::Window* win) {
            if (game::TweenBase* t = tweenRef.Get()) {
                t->CloseWindow(g, m, win);
            } else {
                // Raising the end event at once runs the handler connected below, which hides the
                // root and runs the end action. Without it a window with no animator would stay on
                // screen.
                win->onCloseEnd.Raise();
            }
        });
    game::AdFreeWindow* self = &window;
    // The root is hidden before the action runs, so whatever the action opens does not share the
    // screen with this window. The window is a component of the root object, so the two captured
    // pointers live equally long.
    window.onCloseEnd.Connect(rootObj, [rootObj, self] {
        rootObj->SetActive(false);
        self->ActionCallback();
    });
    // The back key closes it before anything else, as it does the pause window.
    if (auto* back = w.FindObjectOfType<game::HardwareBack>(true)) {
        back->closeOnBack.emplace_back(&window);
    }
}

// The backdrop is made before the panel so that the panel is drawn over it. Animate comes last
// because it needs both the finished window component and the backdrop.
engine::GameObject* BuildDisableAdsWindow(engine::World& w) {
    engine::GameObject* holder = FullScreenRoot(w, "Disable Ads Window");
    holder->AddComponent<engine::CanvasGroup>();  // taps: taken while open, not while closing
    engine::Image* dim =
        ui::Fill(w, "Background", holder->transform(), Place::Fill(), Palette::Dim);
    engine::Image* panelImage =
        ui::Panel(w, "Panel", holder->transform(), Place::Centre({}, {860, 1180}), Palette::Panel,
                  56, Palette::PanelEdge);
    engine::Transform& p = panelImage->transform();

    engine::UIText* title =
        ui::Label(w, "Title", p, Place::At(kTop, {0, -60}, {620, 200}), "", 72, Palette::Title,
                  TextAnchor::MiddleCenter, "DisableAdsWindow.Title");
    title->outlineWidth = 4;
    // WireAdFree gives this object name to the autoplay bot, so the two strings must change
    // together.
    engine::Button* close =
        ui::MakeButton(w, "Disable Ads Close Button", p, Place::At({1, 1}, {-28, -28}, {110, 110}),
                       {Palette::Secondary, Palette::Text, 56, 55}, "", "\u2715");

    engine::Image* halo = ui::Fill(w, "Halo", p, Place::At(kTop, {0, -230}, {400, 400}),
                                   Color(1, 0.83f, 0.42f, 0.28f));
    halo->sprite = engine::Sprite("glow");
    halo->raycastTarget = false;
    NoAdsSign(w, halo->transform(), Place::Centre({}, {250, 250}));

    engine::UIText* text =
        ui::Label(w, "Text", p, Place::At(kTop, {0, -630}, {740, 130}), "", 46, Palette::TextMuted,
                  TextAnchor::MiddleCenter, "DisableAdsWindow.Text");
    (void)text;

    auto* window = holder->AddComponent<game::DisableAdsWindow>();
    // The window's main rectangle is the panel and not the full-screen root, so moving or scaling
    // it leaves the backdrop covering the screen.
    window->main.Reset(panelImage->rectTransform());
    window->CounterText.Reset(
        ui::Label(w, "Counter", p, Place::At(kTop, {0, -770}, {700, 80}), "", 56, Palette::Text));
    // One pip per advertisement, lit once watched.
    for (int i = 0; i < 2; ++i) {
        // For i = 0 and 1 the x offsets are -36 and 36: a pair centred in the panel, with a gap of
        // 24 between pips 48 wide. They enter marks from left to right.
        engine::Image* pip = ui::Fill(
            w, "Pip", p, Place::At(kTop, {-36.f + 72.f * i, -868}, {48, 48}), Color(1, 1, 1, 0.2f));
        pip->sprite = engine::Sprite("circle");
        pip->raycastTarget = false;
        window->marks.emplace_back(pip);
    }
    window->markOn = Palette::Good;
    window->markOff = Color(1, 1, 1, 0.18f);
    window->YesButton.Reset(
        ui::MakeButton(w, "Watch Ad Button", p, Place::At(kBottom, {0, 70}, {620, 160}),
                       {Palette::Good, Color::White(), 62, 44}, "DisableAdsWindow.WatchAd"));
    window->NoButton.Reset(close);
    Animate(*window, *holder, *dim, w);
    return holder;
}

// Follows the same pattern as the offer window, but ContinueButton is the only button made here,
// so there is no separate close button to wire.
engine::GameObject* BuildCongratsWindow(engine::World& w) {
    engine::GameObject* holder = FullScreenRoot(w, "Congrats Window");
    holder->AddComponent<engine::CanvasGroup>();  // taps: taken while open, not while closing
    engine::Image* dim =
        ui::Fill(w, "Background", holder->transform(), Place::Fill(), Palette::Dim);
    engine::Image* panelImage =
        ui::Panel(w, "Panel", holder->transform(), Place::Centre({}, {860, 1040}), Palette::Panel,
                  56, Palette::PanelEdge);
    engine::Transform& p = panelImage->transform();
    engine::UIText* title =
        ui::Label(w, "Title", p, Place::At(kTop, {0, -60}, {760, 130}), "", 80, Palette::Title,
                  TextAnchor::MiddleCenter, "CongratsWindow.Title");
    title->outlineWidth = 4;
    engine::Image* halo = ui::Fill(w, "Halo", p, Place::At(kTop, {0, -190}, {440, 440}),
                                   Color(0.22f, 0.79f, 0.47f, 0.3f));
    halo->sprite = engine::Sprite("glow");
    halo->raycastTarget = false;
    NoAdsSign(w, halo->transform(), Place::Centre({}, {270, 270}));
    // A little burst of balls around the sign.
    struct Burst {
        // The offset is measured from the halo's centre. {-190, 110} lies about 220 units out, to
        // the upper left, while the sign's radius is 135, so the balls stay clear of the sign.
        Vector2 at;
        float size;
        std::uint32_t color;
    };
    for (const Burst& b : {Burst{{-190, 110}, 64, 0xff4d4d}, Burst{{175, 130}, 52, 0x2ee6c5},
                           Burst{{-215, -70}, 44, 0xa3e635}, Burst{{205, -95}, 60, 0xc04ce8},
                           Burst{{-120, 200}, 34, 0x4d8dff}, Burst{{110, -190}, 38, 0xffd36b}}) {
        engine::Image* ball = ui::Fill(w, "Burst Ball", halo->transform(),
                                       Place::Centre(b.at, {b.size, b.size}), Color::Hex(b.color));
        ball->sprite = engine::Sprite("ball");
        ball->raycastTarget = false;
    }
    engine::UIText* hours =
        ui::Label(w, "Hours", p, Place::At(kTop, {0, -640}, {760, 100}), "", 66, Palette::Text,
                  TextAnchor::MiddleCenter, "CongratsWindow.Text");
    hours->outlineWidth = 0;
    auto* window = holder->AddComponent<game::CongratsWindow>();
    window->main.Reset(panelImage->rectTransform());
    // The bot finds this button by its object name too, so keep it equal to the string in
    // WireAdFree.
    window->ContinueButton.Reset(ui::MakeButton(w, "Congratulation Close Button", p,
                                                Place::At(kBottom, {0, 70}, {620, 160}),
                                                ui::MainButton(), "CongratsWindow.Continue"));
    Animate(*window, *holder, *dim, w);
    return holder;
}

// The root stretches over its parent, which is the 300 by 120 slot from WireAdFree, and the button
// fills the root. The sign's 88 units and the label's 176 take 264 of that width, so widening
// either one means resizing the slot.
engine::GameObject* BuildDisableButton(engine::World& w) {
    engine::GameObject* holder = FullScreenRoot(w, "Disable Button");
    engine::Button* button =
        ui::MakeButton(w, "Disable Ads Button", holder->transform(), Place::Fill(),
                       {Palette::HudPill, Palette::Text, 44, 44}, "");
    NoAdsSign(w, button->transform(), Place::At({0, 0.5f}, {16, 0}, {88, 88}));
    engine::UIText* label =
        ui::Label(w, "Label", button->transform(), Place::At({1, 0.5f}, {-12, 0}, {176, 108}), "",
                  42, Palette::Text, TextAnchor::MiddleCenter, "DisableAds.Button");
    label->lineSpacing = 0.9f;  // a two-word name takes two lines rather than shrinking
    auto* disable = holder->AddComponent<game::DisableButton>();
    disable->DisableWindowButton.Reset(button);
    return holder;
}

// Rebuilds the reward once the splash has gone, when the scene's services are up, and the
// privacy dialog has had its answer (the offer never covers it).
class AdFreeStart : public engine::Component {
public:
    // Held weakly, so if the point is destroyed while the holds last, the call is skipped.
    engine::WeakRef<game::DisableAdsWindowOpenPoint> point;
    void Update() override {
        // Both holds are polled each frame, and either one puts the call off to a later frame.
        if (game::PlayHolds::IsHeld(game::Splash::kHoldName) ||
            game::PlayHolds::IsHeld(game::Privacy::kHoldName)) {
            return;
        }
        // Disabling comes before the call, so the point is called once at most, whatever the call
        // sets off.
        SetEnabled(false);
        if (auto* p = point.Get()) p->Call();
    }
};

}  // namespace

void WireAdFree(engine::World& w, GameUi& ui) {
    // One path answers for all three, since they are registered together. A world that already has
    // them is left as it is.
    if (!w.HasTemplate(game::DisableAdsFactory::WindowPath)) {
        w.RegisterTemplate(game::DisableAdsFactory::WindowPath, BuildDisableAdsWindow);
        w.RegisterTemplate(game::DisableAdsFactory::CongratsWindowPath, BuildCongratsWindow);
        w.RegisterTemplate(game::DisableAdsFactory::DisableButtonPath, BuildDisableButton);
    }
    // There is no early return before EndBuild, and none should be added, or the build would stay
    // open. The slot's name below is the last part of kAdFreeButtonParent, so renaming one means
    // renaming the other.
    w.BeginBuild();
    // Under the coins, top right of the start screen (the top row holds skins, items, coins).
    ui::Node(w, "Disable Ads Slot", ui.startRect->transform(),
             Place::At(kTopRight, {-36, -180}, {300, 120}));
    // An existing launcher is kept with its factory and its reward state; a later scene then adds
    // only its own slot and open point.
    if (!game::LaunchDisableWindow::Instance()) {
        auto* launcher =
            w.CreateObject("Launch Disable Window")->AddComponent<game::LaunchDisableWindow>();
        // Each call makes a new factory from path names, so the launcher holds no pointers to
        // objects of one scene.
        launcher->makeFactory = [] {
            return std::make_shared<game::DisableAdsFactory>(kAdFreeWindowsParent,
                                                             kAdFreeButtonParent);
        };
    }
    engine::GameObject* hook = w.CreateObject("Disable Ads Open Point");
    auto* point = hook->AddComponent<game::DisableAdsWindowOpenPoint>();
    // A player who has not met an advertisement yet is not offered a day without them.
    point->mayOpen = [] { return engine::Prefs::GetInt(game::PrefsKeys::InterstitialCounter) > 0; };
    // The waiting component sits on the same object as the point it calls, so the two are removed
    // together.
    hook->AddComponent<AdFreeStart>()->point.Reset(point);
    // The bot plays on: it declines the offer, which covers the Play button, and goes on.
    if (auto* bot = w.FindObjectOfType<game::AutoplayButtons>(true)) {
        // The names go in front of those already listed, so the offer's buttons are preferred to
        // the scene's own.
        auto& names = bot->preference;
        names.insert(names.begin(), {"Congratulation Close Button", "Disable Ads Close Button"});
    }
    w.EndBuild();
}

// Once the launcher has its logic, its answer is final: no timer gives null, and the stored text
// is not consulted. A returned nullptr becomes a JSON null.
nlohmann::json AdsDisabledUntil() {
    game::LaunchDisableWindow* launcher = game::LaunchDisableWindow::Instance();
    if (launcher && launcher->DisableAdsLogic) {
        game::Timer* timer = launcher->DisableAdsLogic->TimerService().GetTimer(
            game::DisableAdsLogic::DisableAdsTimerKey);
        if (!timer) return nullptr;
        return game::FormatIso8601(timer->TargetDateTime());
    }
    // Before the reward is launched (the splash): the stored day, if it is still running.
    game::Timers stored;
    std::string why;
    // Stored text that cannot be parsed counts as no reward, so the caller gets null and not an
    // error.
    if (!game::Timers::FromJson(engine::Prefs::GetString(game::PrefsKeys::TimerControllerTimers),
                                stored, why)) {
        return nullptr;
    }
    // The stored list may hold other timers, and the reward may have run out while the game was
    // closed, so both key and time are tested. An end equal to the present moment already counts
    // as over.
    for (const game::TimerData& t : stored.ActiveTimers) {
        if (t.Guid == game::DisableAdsLogic::DisableAdsTimerKey &&
            t.TargetDateTime > game::UtcNow()) {
            return game::FormatIso8601(t.TargetDateTime);
        }
    }
    return nullptr;
}

}  // namespace scenes
