#include "scenes/tutorial_wiring.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/boosts/boosts_extra_parameters.h"
#include "game/chain/ball.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/game_config.h"
#include "game/chain/hole.h"
#include "game/economy/interface_tools.h"
#include "game/level/game_manager.h"
#include "game/level/level_target.h"
#include "game/level/play_holds.h"
#include "game/shooting/player_control_and_shooting.h"
#include "game/tutorial/action_if_in_tutorial.h"
#include "game/tutorial/boosts_tutorial.h"
#include "game/tutorial/boosts_tutorial_adapter.h"
#include "game/tutorial/boosts_tutorial_visual.h"
#include "game/tutorial/custom_tutorial.h"
#include "game/tutorial/tutorial_continue.h"
#include "game/tutorial/tutorial_dim.h"
#include "game/tutorial/tutorial_dots.h"
#include "game/tutorial/tutorial_hand.h"
#include "game/tutorial/tutorial_hold.h"
#include "game/tutorial/tutorial_pointer.h"
#include "game/tutorial/tutorial_settings.h"
#include "game/ui/tween_base.h"
#include "game/ui/window.h"
#include "scenes/game_ui.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"

namespace scenes {

using engine::Color;
using engine::TextAnchor;
using engine::Vector2;
using ui::Place;

namespace {

constexpr int kFramesCanvasOrder = 5;  // over the game screen, under the windows
constexpr int kBoostCanvasOrder = 6;
constexpr float kLauncherRadius = 0.75f;  // world units the frame gives the loaded ball
constexpr float kModalDim = 0.74f;        // a card that waits for a tap
constexpr float kHintDim = 0.38f;         // a hint while the player plays

// The frames of the first level, in order.
enum FrameIndex { kMergeFrame = 0, kGoalsFrame = 1, kHoleFrame = 2, kLastFrame = 3 };

// Fades its group in over a quarter of a second of real time each time it is shown.
class FadeIn : public engine::Component {
public:
    engine::WeakRef<engine::CanvasGroup> group;
    float seconds = 0.25f;
    void OnEnable() override {
        t_ = 0;
        if (auto* g = group.Get()) g->alpha = 0;
    }
    void LateUpdate() override {
        auto* g = group.Get();
        if (!g || t_ >= seconds) return;
        t_ += engine::Time::unscaledDeltaTime();
        g->alpha = std::min(1.0f, t_ / seconds);
    }

private:
    float t_ = 0;
};

// Hides the tutorial's frames while something else holds play (a window over them, the
// countdown, a won or lost level): they come back as they were when it has gone.
class HideUnderOtherHolds : public engine::Component {
public:
    engine::WeakRef<engine::CanvasGroup> group;
    void LateUpdate() override {
        auto* g = group.Get();
        if (!g) return;
        bool covered = false;
        for (const std::string& h : game::PlayHolds::Names())
            covered = covered || h != game::Tutorial::kHoldName;
        g->alpha = covered ? 0.0f : 1.0f;
        g->blocksRaycasts = !covered;
    }
};

// Keeps a card clear of the hole of its frame when the panel holding it is stretched over the
// screen: in the middle when that is clear, else above or below the hole, whichever fits
// nearer the middle. Centred in a panel docked as a band.
class CardPlacer : public engine::Component {
public:
    engine::WeakRef<engine::RectTransform> card;
    engine::WeakRef<game::TutorialDim> dim;
    float gap = 70;
    float topMargin = 300;     // the score bar
    float bottomMargin = 420;  // the launcher
    void LateUpdate() override {
        engine::RectTransform* c = card.Get();
        engine::RectTransform* panel = gameObject().GetComponent<engine::RectTransform>();
        if (!c || !panel) return;
        float h = panel->Size().y;
        float half = c->Size().y * 0.5f;
        float y = 0;
        game::TutorialDim* d = dim.Get();
        if (h > 3 * c->Size().y && d && d->HoleRadius() > 0) {
            float hy = d->HoleCentre().y, hr = d->HoleRadius();
            float lo = -h * 0.5f + bottomMargin + half, hi = h * 0.5f - topMargin - half;
            float above = hy + hr + gap + half, below = hy - hr - gap - half;
            bool aboveFits = above <= hi, belowFits = below >= lo;
            if (std::fabs(hy) >= hr + gap + half) {
                y = 0;  // the middle is clear of the hole
            } else if (aboveFits && belowFits) {
                y = std::fabs(above) < std::fabs(below) ? above : below;
            } else if (aboveFits || belowFits) {
                y = aboveFits ? above : below;
            } else {
                y = std::clamp(0.0f, lo, hi);
            }
        }
        c->anchorMin = c->anchorMax = {0.5f, 0.5f};
        c->anchoredPosition = {0, y};
    }
};

// A ring that breathes round the hole of a frame, so the eye finds it.
class HoleRing : public engine::Component {
public:
    engine::WeakRef<game::TutorialDim> dim;
    engine::WeakRef<engine::Image> ring;
    void LateUpdate() override {
        game::TutorialDim* d = dim.Get();
        engine::Image* r = ring.Get();
        if (!d || !r) return;
        t_ += engine::Time::unscaledDeltaTime();
        float radius = d->HoleRadius();
        float pulse = 0.5f + 0.5f * std::sin(t_ * 4.5f);
        float size = 2 * (radius + 6 + 10 * pulse);
        r->rectTransform()->anchoredPosition = d->HoleCentre();
        r->rectTransform()->sizeDelta = {size, size};
        r->color.a = radius > 0 && radius < 900 ? 0.55f + 0.35f * pulse : 0;
    }

private:
    float t_ = 0;
};

// The first level's frames as the scene plays them: what each frame shows, and what moves
// the tutorial on (a shot, a tap on a card, the time a card or the last frame has had).
class FrameFlow : public engine::Component {
public:
    engine::WeakRef<game::CustomTutorial> tutorial;
    engine::WeakRef<game::TutorialDim> dim;
    engine::WeakRef<game::TutorialPointer> hand;
    engine::WeakRef<engine::RectTransform> panel;
    engine::WeakRef<engine::RectTransform> card;
    engine::WeakRef<engine::UIText> text;
    engine::WeakRef<engine::Button> button;
    engine::WeakRef<engine::GameObject> hint;  // "tap to continue" and the time bar
    engine::WeakRef<game::TutorialContinue> next;
    engine::WeakRef<game::TutorialHold> hold;
    engine::WeakRef<engine::GameObject> launcher;
    engine::WeakRef<engine::RectTransform> goals;
    game::TutorialSettings settings;

    bool Showing(int frame) {
        game::CustomTutorial* t = tutorial.Get();
        return t && t->IsFrameShown() &&
               t->currentFrame() == &t->frames[static_cast<std::size_t>(frame)];
    }

    // A hint: a light dim, the panel docked as a band over the launcher, taps go to play.
    void Hint() {
        if (auto* p = panel.Get()) {
            p->anchorMin = {0, 0};
            p->anchorMax = {1, 0};
            p->pivot = {0.5f, 0};
            p->transform().localScale = {1, 1, 1};
            p->anchoredPosition = {0, 330};
            p->sizeDelta = {-100, 250};
        }
        Modal(false);
        if (auto* d = dim.Get()) d->color.a = kHintDim;
    }
    // A card: the panel stretched (the steps do it), a dark dim, play held until it goes on.
    void Card(const game::TutorialTarget& focus) {
        Modal(true);
        if (auto* d = dim.Get()) {
            d->color.a = kModalDim;
            d->ClearFocus();
            d->Focus(focus);
        }
        if (auto* h = hold.Get()) h->Take();
        if (auto* n = next.Get()) n->Arm();
    }
    void EndCard() {
        if (auto* n = next.Get()) n->Disarm();
        if (auto* h = hold.Get()) h->Give();
    }
    void Modal(bool on) {
        // A hint is a short band; a card has room for the hint and the time left under it.
        if (auto* c = card.Get()) c->sizeDelta = {900, on ? 310.f : 230.f};
        if (auto* t = text.Get()) t->rectTransform()->anchoredPosition = {0, on ? 26.f : 0.f};
        // The card's continue makes its button take taps once a tap counts.
        if (auto* b = button.Get()) {
            if (auto* g = b->targetGraphic.Get()) g->raycastTarget = on;
        }
        if (auto* h = hint.Get()) h->SetActive(on);
    }

    void StartMerge() {
        Hint();
        if (auto* d = dim.Get()) {
            d->ClearFocus();
            d->Focus(game::TutorialTarget::Field(launcher.Get(), kLauncherRadius));
        }
        if (auto* h = hand.Get()) h->Unlink();
        if (auto* t = tutorial.Get()) t->Step_1();
    }
    void MatchFound(game::Ball* ball) {
        if (!Showing(kMergeFrame) || !ball) return;
        engine::SpriteRenderer* body = ball->BallRenderer();
        engine::GameObject* at = body ? &body->gameObject() : &ball->gameObject();
        float r = game::GameConfig::Shared().General.BallOffset * 0.5f;
        game::TutorialTarget target = game::TutorialTarget::Field(at, r);
        if (auto* d = dim.Get()) d->Focus(target);
        if (auto* t = tutorial.Get()) {
            if (engine::GameObject* p = t->pointer.Get()) p->SetActive(true);
        }
        if (auto* h = hand.Get())
            h->Drag(game::TutorialTarget::Field(launcher.Get(), kLauncherRadius), target);
    }
    void StartGoals() {
        if (auto* t = tutorial.Get()) t->Step_3();
        Card(game::TutorialTarget::Ui(goals.Get()));
    }
    void StartHole() {
        game::CustomTutorial* t = tutorial.Get();
        if (!t) return;
        t->Step_4();
        game::Hole* end = t->FindEndHole();
        Card(end ? game::TutorialTarget::Field(&end->gameObject(), 0.75f) : game::TutorialTarget{});
    }
    void StartLast() {
        if (auto* t = tutorial.Get()) t->Step_5();
        Hint();
        if (auto* d = dim.Get()) {
            d->ClearFocus();
            d->color.a = 0;
        }
        StartRoutine(EndLastLater());
    }

    // The ball shown can merge away under another ball: the hand moves to another match.
    void LateUpdate() override {
        game::TutorialPointer* h = hand.Get();
        if (!h || h->LinkPoint.IsSet() || !Showing(kMergeFrame)) return;
        game::CustomTutorial* t = tutorial.Get();
        if (!t->fisrtLaunchOfStep1) return;  // step 1 is still looking
        sinceLook_ += engine::Time::unscaledDeltaTime();
        if (sinceLook_ < 0.5f) return;
        sinceLook_ = 0;
        MatchFound(t->FindMatch());
    }

    // A shot ends the merge frame: the next comes once the merge has played.
    void Shot() {
        if (!Showing(kMergeFrame)) return;
        tutorial.Get()->RemoveFrame();
        StartRoutine(LaunchWhenCalm());
    }
    // A shot ends the last frame too (every frame has been launched by then).
    void ShotOnLast() {
        if (Showing(kLastFrame)) tutorial.Get()->RemoveFrame();
    }
    // A card went on: the next frame at once.
    void Continue() {
        game::CustomTutorial* t = tutorial.Get();
        if (!t || !(Showing(kGoalsFrame) || Showing(kHoleFrame))) return;
        t->RemoveFrame();
        t->LaunchFrame();
    }

private:
    float sinceLook_ = 0;  // real seconds since the last look for another match

    // A card stops play: it waits for the merges to end and for play to run (a window, a
    // won or lost level), so it never freezes a merge or comes up under the end window.
    static bool Calm() {
        if (game::GameManager::IsGameStopped) return false;
        auto* chain = game::BallsMovementAndGenerator::instance.Get();
        if (!chain) return true;
        if (chain->InCascade) return false;
        for (const game::Ball* b : chain->Objects) {
            if (b->inMerge) return false;
        }
        return true;
    }
    engine::Routine LaunchWhenCalm() {
        co_await engine::WaitSeconds{settings.afterShotDelay};
        auto calm = [] { return Calm(); };
        co_await engine::WaitUntil{calm};
        if (auto* t = tutorial.Get()) t->LaunchFrame();
    }
    engine::Routine EndLastLater() {
        co_await engine::WaitSeconds{settings.lastFrameSeconds};
        if (Showing(kLastFrame)) tutorial.Get()->RemoveFrame();
    }
};

// The card's parts: the rounded panel with the text and, for a card that waits, the hint
// and the bar of time left.
struct Card {
    engine::RectTransform* root = nullptr;
    engine::UIText* text = nullptr;
    engine::GameObject* hint = nullptr;
    engine::Image* bar = nullptr;
};

Card MakeCard(engine::World& w, engine::Transform& parent, Vector2 size, const char* hintKey) {
    Card c;
    engine::Image* panel = ui::Panel(w, "Card", parent, Place::Centre({}, size), Palette::Panel, 44,
                                     Palette::PanelEdge);
    panel->raycastTarget = false;
    c.root = panel->rectTransform();
    c.text = ui::Label(w, "Text", panel->transform(), Place::Fill(), "", 52, Palette::Text);
    c.text->rectTransform()->sizeDelta = {-80, -70};
    c.text->rectTransform()->anchoredPosition = {0, hintKey ? 22.f : 0.f};
    engine::RectTransform* hint = ui::Node(w, "Hint", panel->transform(), Place::Fill());
    c.hint = &hint->gameObject();
    if (hintKey) {
        ui::Label(w, "Tap", hint->transform(), Place::At({0.5f, 0}, {0, 34}, {size.x - 80, 50}), "",
                  36, Palette::TextMuted, TextAnchor::MiddleCenter, hintKey);
        engine::Image* track =
            ui::Fill(w, "Time Track", hint->transform(),
                     Place::At({0.5f, 0}, {0, 18}, {size.x - 160, 8}), Color(1, 1, 1, 0.10f));
        track->sprite = engine::Sprite("rounded");
        track->raycastTarget = false;
        c.bar = ui::Fill(w, "Time Left", track->transform(), Place::Fill(), Palette::Accent);
        c.bar->sprite = engine::Sprite("rounded");
        c.bar->type = engine::Image::Type::Filled;
        c.bar->fillMethod = engine::Image::FillMethod::Horizontal;
        c.bar->fillOrigin = engine::Image::Origin::Left;
        c.bar->raycastTarget = false;
    }
    return c;
}

// The aim's dots a drag leaves, over the whole of `parent` (under the card, so the text
// stays readable).
game::TutorialDots* MakeDots(engine::World& w, engine::Transform& parent) {
    engine::RectTransform* node = ui::Node(w, "Aim Dots", parent, Place::Fill());
    auto* dots = node->gameObject().AddComponent<game::TutorialDots>();
    dots->color = Color(1, 1, 1, 0);
    return dots;
}

// The hand with its ripple, over the whole of `parent`; it draws `dots` as it drags.
game::TutorialPointer* MakePointer(engine::World& w, engine::Transform& parent,
                                   game::TutorialDots* dots) {
    engine::RectTransform* root = ui::Node(w, "Pointer", parent, Place::Fill());
    auto* pointer = root->gameObject().AddComponent<game::TutorialPointer>();
    engine::Image* ripple =
        ui::Fill(w, "Ripple", root->transform(), Place::Centre({}, {120, 120}), Color::White());
    ripple->sprite = engine::Sprite("ring");
    ripple->raycastTarget = false;
    ripple->color.a = 0;
    // The drawing is 230 × 300 with the fingertip 80 from its left edge.
    engine::RectTransform* handNode = ui::Node(
        w, "Hand", root->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {184, 240}, {0.35f, 1}});
    handNode->gameObject().AddComponent<game::TutorialHand>();
    pointer->hand.Reset(handNode);
    pointer->handGroup.Reset(handNode->gameObject().AddComponent<engine::CanvasGroup>());
    pointer->handGroup.Get()->blocksRaycasts = false;
    pointer->ripple.Reset(ripple);
    pointer->dots.Reset(dots);
    return pointer;
}

engine::RectTransform* GoalsNode(GameUi& ui) {
    if (ui.hudGoals.slots.empty()) return nullptr;
    engine::RectTransform* first = ui.hudGoals.slots[0].root.Get();
    engine::Transform* row = first ? first->transform().Parent() : nullptr;
    return row ? row->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

game::CustomTutorial* WireFrames(engine::World& w, GameUi& ui,
                                 const game::TutorialSettings& settings) {
    auto* canvas = w.CreateObject("Tutorial Canvas")->AddComponent<engine::Canvas>();
    canvas->SetOrder(kFramesCanvasOrder);
    engine::RectTransform* layer =
        ui::Node(w, "Tutorial Layer", canvas->transform(), Place::Fill());
    auto* under = layer->gameObject().AddComponent<HideUnderOtherHolds>();
    under->group.Reset(layer->gameObject().AddComponent<engine::CanvasGroup>());
    engine::RectTransform* overlay = ui::Node(w, "Tutorial", layer->transform(), Place::Fill());
    auto* fade = overlay->gameObject().AddComponent<FadeIn>();
    fade->group.Reset(overlay->gameObject().AddComponent<engine::CanvasGroup>());

    engine::RectTransform* frameNode = ui::Node(w, "Frame", overlay->transform(), Place::Fill());
    auto* dim = frameNode->gameObject().AddComponent<game::TutorialDim>();
    dim->color = Palette::Dim.WithAlpha(kModalDim);
    dim->raycastTarget = false;
    engine::Image* ring =
        ui::Fill(w, "Ring", overlay->transform(), Place::Centre({}, {100, 100}), Palette::Title);
    ring->sprite = engine::Sprite("ring");
    ring->raycastTarget = false;
    auto* ringPulse = ring->gameObject().AddComponent<HoleRing>();
    ringPulse->dim.Reset(dim);
    ringPulse->ring.Reset(ring);

    game::TutorialDots* dots = MakeDots(w, overlay->transform());

    // The panel: a band over the launcher for a hint, the whole screen for a card. Its
    // button takes a tap anywhere on a card.
    engine::RectTransform* panel = ui::Node(w, "Panel", overlay->transform(), Place::Fill());
    engine::Image* tapArea =
        ui::Fill(w, kTutorialButton, panel->transform(), Place::Fill(), Color::Clear());
    auto* button = tapArea->gameObject().AddComponent<engine::Button>();
    button->targetGraphic.Reset(tapArea);
    Card card = MakeCard(w, panel->transform(), {900, 340}, "Tutorial.TapToContinue");
    auto* placer = panel->gameObject().AddComponent<CardPlacer>();
    placer->card.Reset(card.root);
    placer->dim.Reset(dim);

    game::TutorialPointer* hand = MakePointer(w, overlay->transform(), dots);

    engine::GameObject* tutorialObj = w.CreateObject("First Level Tutorial");
    auto* tutorial = tutorialObj->AddComponent<game::CustomTutorial>();
    tutorial->Relauchable = false;
    tutorial->frameObjects.TutorialObject.Reset(&overlay->gameObject());
    tutorial->frameObjects.TutorialText.Reset(card.text);
    tutorial->pointer.Reset(&hand->gameObject());
    tutorial->panel.Reset(panel);
    for (const char* key :
         {"Tutorial.Merge", "Tutorial.Targets", "Tutorial.Hole", "Tutorial.Finish"}) {
        tutorial->frames.emplace_back();
        tutorial->frames.back().TutorialText = key;
    }
    auto* next = tutorialObj->AddComponent<game::TutorialContinue>();
    next->button.Reset(button);
    next->bar.Reset(card.bar);
    next->holdName = game::Tutorial::kHoldName;
    next->minSeconds = settings.minSeconds;
    next->autoSeconds = settings.autoContinueSeconds;
    auto* hold = tutorialObj->AddComponent<game::TutorialHold>();
    hold->holdName = game::Tutorial::kHoldName;

    auto* flow = tutorialObj->AddComponent<FrameFlow>();
    flow->tutorial.Reset(tutorial);
    flow->dim.Reset(dim);
    flow->hand.Reset(hand);
    flow->panel.Reset(panel);
    flow->card.Reset(card.root);
    flow->text.Reset(card.text);
    flow->button.Reset(button);
    flow->hint.Reset(card.hint);
    flow->next.Reset(next);
    flow->hold.Reset(hold);
    flow->launcher.Reset(w.Find("Spawn Point"));
    flow->goals.Reset(GoalsNode(ui));
    flow->settings = settings;

    auto& frames = tutorial->frames;
    frames[kMergeFrame].onFrameStart.Connect(flow, &FrameFlow::StartMerge);
    frames[kGoalsFrame].onFrameStart.Connect(flow, &FrameFlow::StartGoals);
    frames[kGoalsFrame].onFrameEnd.Connect(flow, &FrameFlow::EndCard);
    frames[kHoleFrame].onFrameStart.Connect(flow, &FrameFlow::StartHole);
    frames[kHoleFrame].onFrameEnd.Connect(flow, &FrameFlow::EndCard);
    frames[kLastFrame].onFrameStart.Connect(flow, &FrameFlow::StartLast);
    tutorial->onMatchFound.Connect(flow, &FrameFlow::MatchFound);
    float firstDelay = settings.firstFrameDelay;
    tutorial->onTutorialStart.Connect(
        tutorial, [tutorial, firstDelay] { tutorial->LaunchFrameDelayed(firstDelay); });
    button->onClick.Connect(next, &game::TutorialContinue::Tap);
    next->onContinue.Connect(flow, &FrameFlow::Continue);

    // Shots move the tutorial on only while it has frames left.
    auto* onShot = tutorialObj->AddComponent<game::ActionIfInTutorial>();
    onShot->tutorial.Reset(tutorial);
    onShot->onAction.Connect(flow, &FrameFlow::Shot);
    if (auto* shooter = w.FindObjectOfType<game::PlayerControlAndShooting>(true)) {
        shooter->onShoot.Connect(onShot, &game::ActionIfInTutorial::Action);
        shooter->onShoot.Connect(flow, &FrameFlow::ShotOnLast);
    }

    next->Disarm();
    overlay->gameObject().SetActive(false);
    return tutorial;
}

void WireBoostWindow(engine::World& w, TutorialWiring& out,
                     const game::TutorialSettings& settings) {
    auto* canvas = w.CreateObject("Boost Tutorial Canvas")->AddComponent<engine::Canvas>();
    canvas->SetOrder(kBoostCanvasOrder);
    engine::RectTransform* root =
        ui::Node(w, "Boost Tutorial Window", canvas->transform(), Place::Fill());
    root->gameObject().AddComponent<engine::CanvasGroup>();
    engine::RectTransform* frameNode = ui::Node(w, "Background", root->transform(), Place::Fill());
    auto* dim = frameNode->gameObject().AddComponent<game::TutorialDim>();
    dim->color = Palette::Dim.WithAlpha(kModalDim);
    auto* dimGroup = frameNode->gameObject().AddComponent<engine::CanvasGroup>();
    engine::Image* ring =
        ui::Fill(w, "Ring", root->transform(), Place::Centre({}, {100, 100}), Palette::Title);
    ring->sprite = engine::Sprite("ring");
    ring->raycastTarget = false;
    auto* ringPulse = ring->gameObject().AddComponent<HoleRing>();
    ringPulse->dim.Reset(dim);
    ringPulse->ring.Reset(ring);

    // The panel: what the ball is called, its picture and what it does.
    engine::RectTransform* area = ui::Node(w, "Area", root->transform(), Place::Fill());
    engine::Image* panel = ui::Panel(w, "Panel", area->transform(), Place::Centre({}, {880, 900}),
                                     Palette::Panel, 56, Palette::PanelEdge);
    engine::Transform& p = panel->transform();
    engine::UIText* title =
        ui::Label(w, "Title", p, Place::At({0.5f, 1}, {0, -60}, {780, 110}), "", 74, Palette::Title,
                  TextAnchor::MiddleCenter, "Tutorial.BoostTitle");
    title->outlineWidth = 4;
    engine::Image* glow =
        ui::Fill(w, "Glow", p, Place::At({0.5f, 1}, {0, -140}, {300, 300}), Color(1, 1, 1, 0.3f));
    glow->sprite = engine::Sprite("glow");
    glow->raycastTarget = false;
    engine::Image* ball =
        ui::Fill(w, "Ball", p, Place::At({0.5f, 1}, {0, -200}, {180, 180}), Color::White());
    ball->sprite = engine::Sprite("ball");
    ball->raycastTarget = false;
    engine::Image* icon =
        ui::Fill(w, "Icon", ball->transform(), Place::Centre({}, {110, 110}), Color::White());
    icon->raycastTarget = false;
    engine::UIText* description = ui::Label(
        w, "Description", p, Place::At({0.5f, 1}, {0, -410}, {780, 230}), "", 48, Palette::Text);
    engine::Button* gotIt =
        ui::MakeButton(w, kGotItButton, p, Place::At({0.5f, 0}, {0, 90}, {520, 140}),
                       ui::MainButton(), "Tutorial.GotIt");
    engine::Image* track = ui::Fill(w, "Time Track", p, Place::At({0.5f, 0}, {0, 50}, {440, 8}),
                                    Color(1, 1, 1, 0.10f));
    track->sprite = engine::Sprite("rounded");
    track->raycastTarget = false;
    engine::Image* bar =
        ui::Fill(w, "Time Left", track->transform(), Place::Fill(), Palette::Accent);
    bar->sprite = engine::Sprite("rounded");
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillOrigin = engine::Image::Origin::Left;
    bar->raycastTarget = false;
    auto* placer = area->gameObject().AddComponent<CardPlacer>();
    placer->card.Reset(panel->rectTransform());
    placer->dim.Reset(dim);
    placer->gap = 60;

    engine::GameObject* logic = w.CreateObject("Boosts Tutorial");
    auto* boosts = logic->AddComponent<game::BoostsTutorial>();
    auto* adapter = logic->AddComponent<game::BoostsTutorialAdapter>();
    adapter->handlers.push_back(game::InterfaceTools::Slot<game::IAppearBallHandler>(boosts));
    auto* visual = logic->AddComponent<game::BoostsTutorialVisual>();
    visual->background.Reset(ball);
    visual->boostIcon.Reset(icon);
    visual->boostDescription.Reset(description);
    visual->openDelay = settings.boostOpenDelay;
    auto* next = logic->AddComponent<game::TutorialContinue>();
    next->button.Reset(gotIt);
    next->bar.Reset(bar);
    next->minSeconds = settings.minSeconds;
    next->autoSeconds = settings.autoContinueSeconds;

    auto* window = root->gameObject().AddComponent<game::Window>();
    window->background.Reset(dimGroup);
    window->main.Reset(panel->rectTransform());
    next->holdName = window->HoldName();
    engine::GameObject* rootObj = &root->gameObject();
    if (auto* tweens = w.FindObjectOfType<game::TweenBase>(true)) {
        window->onOpenStart.Connect(
            {rootObj, tweens},
            [rootObj, tweens](engine::CanvasGroup* g, engine::RectTransform* m, game::Window* win) {
                rootObj->SetActive(true);
                tweens->OpenWindow(g, m, win);
            });
        window->onCloseStart.Connect(tweens, &game::TweenBase::CloseWindow);
    } else {
        window->onOpenEnd.Connect(rootObj, [rootObj] { rootObj->SetActive(true); });
    }
    window->onCloseEnd.Connect(rootObj, [rootObj] { rootObj->SetActive(false); });

    boosts->onAppear.Connect(visual, &game::BoostsTutorialVisual::Appear);
    visual->onOpen.Connect({window, dim, next, glow, icon},
                           [visual, window, dim, next, glow, icon] {
                               glow->color = icon->color.WithAlpha(0.45f);  // the kind's own colour
                               game::BoostsExtraParameters* b = visual->ball();
                               engine::SpriteRenderer* body = b ? b->GetBallVisual() : nullptr;
                               float r = game::GameConfig::Shared().General.BallOffset * 0.5f;
                               dim->ClearFocus();
                               if (body)
                                   dim->Focus(game::TutorialTarget::Field(&body->gameObject(), r));
                               window->Open();
                               next->Arm();
                           });
    auto putAway = [boosts, visual] {
        if (!visual->IsOpen()) return;
        boosts->Hide();
        visual->Hide();
    };
    gotIt->onClick.Connect({boosts, visual}, putAway);
    next->onContinue.Connect({boosts, visual}, putAway);
    visual->onClose.Connect({window, next}, [window, next] {
        next->Disarm();
        if (window->IsOpen()) window->Close();
    });
    next->Disarm();
    rootObj->SetActive(false);

    out.boosts = boosts;
    out.boostsVisual = visual;
    out.boostsWindow = window;
}

}  // namespace

TutorialWiring WireTutorials(engine::World& w, GameUi& ui) {
    TutorialWiring out;
    game::TutorialSettings settings = game::TutorialSettings::Read();
    if (game::LevelTarget::CurrentLevel() == settings.level)
        out.tutorial = WireFrames(w, ui, settings);
    WireBoostWindow(w, out, settings);
    return out;
}

}  // namespace scenes
