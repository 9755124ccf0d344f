/*
 * Builds the game's whole interface in code: HUD, countdown, start screen, modal windows and
 * splash. BuildGameUi makes two canvases and passes one GameUi by reference through the builders,
 * each of which stores the widgets that change later, so the struct is the link between this
 * layout and the logic driving it. Widgets belong to the world, and GameUi only refers to them.
 * Numbered balls, goal rows and window frames come from shared helpers, and two small components
 * refit text after other code rewrites it. Modal windows and the countdown start inactive; the HUD
 * and the start screen start active.
 */
#include "scenes/game_ui.h"

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/chain/ball_values.h"
#include "game/chain/game_config.h"
#include "game/ui/splash.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"

namespace scenes {

using engine::Color;
using engine::TextAnchor;
using engine::Vector2;
using ui::Place;

namespace {

// Anchors are fractions of the parent with y = 1 at the top edge, so widgets hung from the top use
// negative y offsets to move down into it.
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopRight{1, 1};

// Creates the object at the root of the world, without a parent. The order decides how this canvas
// is layered against the others: 0 for screens, 10 for windows, 100 for the splash.
engine::Canvas* MakeCanvas(engine::World& w, const char* name, int order) {
    auto* canvas = w.CreateObject(name)->AddComponent<engine::Canvas>();
    canvas->SetOrder(order);
    return canvas;
}

}  // namespace

namespace {

// One line at any length: the size steps down as the number grows.
float BallFontSize(std::size_t digits, float diameter) {
    // The factor depends on the length alone. A 360-wide ball showing 2048 has four digits and
    // gets 360 * 0.27 = 97.2. Five or more digits share 0.22, and empty text falls into the first
    // case.
    float k = digits <= 2 ? 0.42f : digits == 3 ? 0.34f : digits == 4 ? 0.27f : 0.22f;
    return diameter * k;
}

// Keeps a UI ball's number inside the ball whoever writes it (the target and preview views
// write plain decimal text).
class BallNumberFit : public engine::Component {
public:
    // Must be set before the first LateUpdate, which dereferences it without a check.
    engine::UIText* text = nullptr;
    float diameter = 100;
    void LateUpdate() override {
        // Only the length matters to the size, so going from 16 to 32 costs nothing while 64 to
        // 128 refits. A font size written from outside therefore stays until the length changes,
        // and so does a new diameter.
        if (text->text.size() == fitted_) return;
        fitted_ = text->text.size();
        text->fontSize = BallFontSize(fitted_, diameter);
    }

private:
    // No real text has this length, so the first LateUpdate always fits, even when the text is
    // empty.
    std::size_t fitted_ = static_cast<std::size_t>(-1);
};

// Shrinks a one-line label whose text outgrows its box (a six-digit score), and lets it grow
// back to its own size when the text shortens.
class LabelFit : public engine::Component {
public:
    engine::UIText* text = nullptr;
    // Widest the text may get, in the same units as PreferredTextSize. Changing it later has no
    // effect until the text changes too.
    float width = 100;
    // The size found here becomes the upper limit, so the label's intended font size has to be set
    // before Start runs.
    void Start() override { fullSize_ = text->fontSize; }
    void LateUpdate() override {
        // Compares the whole text rather than its length, because letters and digits can differ in
        // width. The copy starts empty, so a label that is still empty is not measured.
        if (text->text == fitted_) return;
        fitted_ = text->text;
        // Back to full size before measuring. Otherwise the width would be that of the already
        // shrunken text, and a label could never grow again.
        text->fontSize = fullSize_;
        float w = text->PreferredTextSize().x;
        // Scales in proportion to the overflow: a size 60 score measuring 285 against a width of
        // 228 becomes 60 * 228 / 285 = 48. The division is reached only when w exceeds the limit,
        // so w is not zero for a positive width.
        if (w > width) text->fontSize = fullSize_ * width / w;
    }

private:
    std::string fitted_;
    float fullSize_ = 0;
};

}  // namespace

// Zero and negative values show a blank ball. Only the text and its size change here; the colours
// stay as they were, so a caller that changes the value must recolour the ball itself. The
// diameter should be the one the ball was built with, as BallNumberFit keeps using that one.
void SetUiBallValue(engine::UIText* text, std::int32_t value, float diameter) {
    text->text = value > 0 ? std::to_string(value) : "";
    text->fontSize = BallFontSize(text->text.size(), diameter);
}

namespace {

// A numbered ball drawn in the UI: glow, body and number in the digit table's colours.
struct UiBall {
    // The node to move, scale or hide; glow, body and number are its children and follow it.
    engine::RectTransform* root;
    engine::Image* glow;
    engine::Image* body;
    engine::UIText* value;
};
UiBall MakeUiBall(engine::World& w, const std::string& name, engine::Transform& parent,
                  const Place& place, std::int32_t value) {
    UiBall b{};
    b.root = ui::Node(w, name, parent, place);
    // The width alone stands for the diameter, so the place is expected to be square and to carry
    // an explicit size.
    float d = place.size.x;
    b.glow = ui::Fill(w, "Glow", b.root->transform(), Place::Centre({}, {d * 1.7f, d * 1.7f}),
                      Color(1, 1, 1, 0.35f));
    b.glow->sprite = engine::Sprite("glow");
    b.body = ui::Fill(w, "Body", b.root->transform(), Place::Fill(), Color::White());
    b.body->sprite = engine::Sprite("ball");
    b.value =
        ui::Label(w, "Value", b.root->transform(), Place::Fill(), "", d * 0.36f, Color::White());
    b.value->outlineWidth = d * 0.02f;
    // Neither image takes taps. The glow is 1.7 diameters wide and would otherwise catch them well
    // outside the visible ball.
    b.glow->raycastTarget = b.body->raycastTarget = false;
    const game::DigitsSettings& digits = game::GameConfig::Shared().Digits;
    // Colours are looked up once, for the starting value. Balls built with 0 as a placeholder need
    // new colours along with their real number.
    game::DigitColors c = game::ExactColors(digits, value);
    b.glow->color = Color(c.BlockColor.r, c.BlockColor.g, c.BlockColor.b, 0.45f);
    b.body->color = c.BlockColor;
    b.value->color = c.TextColor;
    // Replaces the provisional font size given to the label above with the one for this number of
    // digits.
    SetUiBallValue(b.value, value, d);
    // Covers later writes that set the text directly instead of going through SetUiBallValue.
    auto* fit = b.value->gameObject().AddComponent<BallNumberFit>();
    fit->text = b.value;
    fit->diameter = d;
    return b;
}

// A row of `count` goal balls `d` across under `parent`, centred on `place`; each ball gets a
// check badge at its top right, shown once the goal is built.
GameUi::GoalRow MakeGoalRow(engine::World& w, engine::Transform& parent, const Place& place,
                            int count, float d, float gap) {
    GameUi::GoalRow row;
    // Distance between the centres of neighbouring balls. It is only recorded here: the loop
    // creates every ball at the middle of the row, and whoever shows the goals has to spread them.
    // In the HUD it is 96 + 12 = 108, so three balls span 2 * 108 + 96 = 312 of the 320 available.
    row.spacing = d + gap;
    engine::RectTransform* node = ui::Node(w, "Goals", parent, place);
    for (int i = 0; i < count; ++i) {
        UiBall ball = MakeUiBall(w, "Goal " + std::to_string(i + 1), node->transform(),
                                 Place::Centre({}, {d, d}), 0);
        game::UIGoals::Slot slot;
        slot.root.Reset(ball.root);
        slot.ball.Reset(ball.body);
        slot.glow.Reset(ball.glow);
        slot.value.Reset(ball.value);
        // A group per ball lets one goal fade as a whole, badge included, without touching its
        // neighbours.
        slot.group.Reset(ball.root->gameObject().AddComponent<engine::CanvasGroup>());
        float b = d * 0.46f;
        // A child of the ball, so it moves and fades with it. The small positive offset pushes it
        // slightly past the top right corner.
        engine::Image* badge =
            ui::Fill(w, "Built", ball.root->transform(),
                     Place::At({1, 1}, {b * 0.12f, b * 0.12f}, {b, b}), Palette::Good);
        badge->sprite = engine::Sprite("circle");
        badge->raycastTarget = false;
        engine::UIText* mark = ui::Label(w, "Mark", badge->transform(), Place::Fill(), "\u2713",
                                         b * 0.8f, Color::White());
        mark->outlineWidth = 0;
        slot.check.Reset(&badge->gameObject());
        // Hidden until the goal is built; the slot keeps the badge object so that it can be
        // switched on then.
        badge->gameObject().SetActive(false);
        row.slots.push_back(slot);
    }
    return row;
}

// The shared frame of a modal window: a dimming layer that takes every tap, and the panel.
GameUi::WindowParts MakeWindow(engine::World& w, const std::string& name, engine::Transform& parent,
                               Vector2 panelSize, engine::Image** panelOut = nullptr) {
    GameUi::WindowParts parts;
    engine::RectTransform* root = ui::Node(w, name, parent, Place::Fill());
    parts.root = &root->gameObject();
    parts.root->AddComponent<engine::CanvasGroup>();  // taps: taken while open, not while closing
    engine::Image* dim = ui::Fill(w, "Background", root->transform(), Place::Fill(), Palette::Dim);
    // The dimming layer has a group of its own beside the panel, so it can fade while the panel is
    // animated separately through parts.main.
    parts.background = dim->gameObject().AddComponent<engine::CanvasGroup>();
    engine::Image* panel = ui::Panel(w, "Panel", root->transform(), Place::Centre({}, panelSize),
                                     Palette::Panel, 56, Palette::PanelEdge);
    parts.main = panel->gameObject().GetComponent<engine::RectTransform>();
    if (panelOut) *panelOut = panel;
    // Every window starts closed. Callers go on adding content under the inactive root and leave
    // it inactive.
    parts.root->SetActive(false);
    return parts;
}

// The literal text is left empty because the title comes from the key. The returned label lets a
// caller change the title later, as the end window does by keeping it in GameUi.
engine::UIText* WindowTitle(engine::World& w, engine::Transform& panel, const std::string& key,
                            float y = -70) {
    engine::UIText* t = ui::Label(w, "Title", panel, Place::At(kTop, {0, y}, {760, 120}), "", 78,
                                  Palette::Title, TextAnchor::MiddleCenter, key);
    t->outlineWidth = 4;
    return t;
}

// Fills the HUD part of GameUi. Only the pause key is meant to take taps here; the pills give them
// up so that aiming can start on top of them.
void BuildHud(engine::World& w, engine::Transform& canvas, GameUi& ui) {
    engine::RectTransform* hud = ui::Node(w, "HUD", canvas, Place::Fill());
    ui.hud = &hud->gameObject();
    engine::Transform& t = hud->transform();

    // Pause: a round key with two bars, top left.
    ui.pauseButton =
        ui::MakeButton(w, "Pause Button", t, Place::At(kTopLeft, {36, -40}, {128, 128}),
                       {Palette::HudPill, Palette::Text, 40, 64}, "");
    // The bars are 18 wide with centres 34 apart, which leaves a gap of 16.
    for (float x : {-17.f, 17.f}) {
        engine::Image* bar = ui::Fill(w, "Bar", ui.pauseButton->transform(),
                                      Place::Centre({x, 0}, {18, 56}), Palette::Text);
        // A tap on a bar has to reach the button underneath.
        bar->raycastTarget = false;
    }

    // Level and every goal, top centre.
    engine::Image* targetPill =
        ui::Panel(w, "Target", t, Place::At(kTop, {0, -36}, {480, 200}), Palette::HudPill, 44);
    targetPill->raycastTarget = false;  // aiming may start anywhere but on the pause key
    ui.hudLevel = ui::Label(w, "Level", targetPill->transform(),
                            Place::At(kTop, {0, -10}, {460, 60}), "", 42, Palette::TextMuted);
    engine::UIText* goal =
        ui::Label(w, "Goal", targetPill->transform(), Place::At({0, 0}, {22, 14}, {120, 96}), "",
                  36, Palette::Text, TextAnchor::MiddleLeft, "Gameplay.Target");
    goal->rectTransform()->pivot = {0, 0};
    // The caption must stay on one line for its measured width to mean anything to LabelFit, which
    // then shrinks a long translation to the 120 box. The caption ends at x = 142 in the pill and
    // the goal row begins at 150.
    goal->wrap = false;
    auto* goalFit = goal->gameObject().AddComponent<LabelFit>();
    goalFit->text = goal;
    goalFit->width = 120;
    // Up to three goals (the most a level has) right of the caption.
    ui.hudGoals = MakeGoalRow(w, targetPill->transform(), Place::At({0.5f, 0}, {70, 14}, {320, 96}),
                              3, 96, 12);

    // Score, top right.
    engine::Image* scorePill = ui::Panel(
        w, "Score", t, Place::At(kTopRight, {-36, -40}, {250, 128}), Palette::HudPill, 40);
    scorePill->raycastTarget = false;
    ui::Label(w, "Caption", scorePill->transform(), Place::At(kTop, {0, -8}, {240, 50}), "", 34,
              Palette::TextMuted, TextAnchor::MiddleCenter, "Gameplay.Score");
    ui.hudScore = ui::Label(w, "Value", scorePill->transform(),
                            Place::At({0.5f, 0}, {0, 10}, {240, 70}), "0", 60, Palette::Text);
    ui.hudScore->wrap = false;
    auto* fit = ui.hudScore->gameObject().AddComponent<LabelFit>();
    fit->text = ui.hudScore;
    // Slightly less than the 240 box, so a long score keeps a small margin at its sides.
    fit->width = 228;
}

// Unlike the modal windows this screen is left active, so it shows as soon as the UI is built. The
// group on the root covers everything, while startRect holds the content without the background
// and can move on its own.
void BuildStartScreen(engine::World& w, engine::Transform& canvas, GameUi& ui) {
    engine::RectTransform* root = ui::Node(w, "Start Screen", canvas, Place::Fill());
    ui.startScreen = &root->gameObject();
    ui.startGroup = root->gameObject().AddComponent<engine::CanvasGroup>();
    engine::Image* dim =
        ui::Fill(w, "Background", root->transform(), Place::Fill(), Color::Hex(0x0b0f1e, 0.6f));
    ui.startRect = ui::Node(w, "Content", root->transform(), Place::Fill());
    engine::Transform& t = ui.startRect->transform();
    (void)dim;

    // The name, with a short chain of balls that add up.
    const std::array<std::int32_t, 5> chain = {2, 4, 8, 16, 32};
    for (std::size_t i = 0; i < chain.size(); ++i) {
        // Centres the five balls on x = 0, at -300, -150, 0, 150 and 300. With a diameter of 140
        // that leaves 10 between neighbours horizontally, and every second ball sits 30 higher.
        float x = (static_cast<float>(i) - 2) * 150;
        float y = 430 + (i % 2 == 0 ? 0.f : 30.f);
        MakeUiBall(w, "Logo Ball", t, Place::Centre({x, y}, {140, 140}), chain[i]);
    }
    engine::UIText* title = ui::Label(w, "Title", t, Place::Centre({0, 240}, {1000, 200}),
                                      "MERGELINE", 150, Palette::Title);
    title->outlineWidth = 8;
    title->outlineColor = Color::Hex(0x4a2a00, 0.8f);

    engine::Image* card =
        ui::Panel(w, "Card", t, Place::Centre({0, -60}, {700, 230}), Palette::HudPill, 48);
    ui.startLevel = ui::Label(w, "Level", card->transform(), Place::At(kTop, {0, -20}, {660, 100}),
                              "", 72, Palette::Text);
    ui.startBest = ui::Label(w, "Best", card->transform(), Place::At({0.5f, 0}, {0, 24}, {660, 70}),
                             "", 44, Palette::TextMuted);
    // Each pivot matches its anchor, so offsets run from the card's edges to the label's own edge.
    // In the 230 high card the level takes 20 to 120 from the top and the best score 136 to 206.
    ui.startBest->rectTransform()->pivot = {0.5f, 0};
    ui.startLevel->rectTransform()->pivot = {0.5f, 1};

    ui.playButton =
        ui::MakeButton(w, "Play Button", t, Place::Centre({0, -380}, {600, 180}),
                       {Palette::Accent, Palette::AccentText, 84, 90}, "StartWindow.Play");
    ui::Label(w, "Hint", t, Place::Centre({0, -530}, {1000, 60}), "", 40, Palette::TextMuted,
              TextAnchor::MiddleCenter, "StartWindow.Hint");
}

void BuildEndWindow(engine::World& w, engine::Transform& canvas, GameUi& ui) {
    ui.end = MakeWindow(w, "End Window", canvas, {860, 1300});
    engine::Transform& p = ui.end.main->transform();
    ui.endTitle = WindowTitle(w, p, "WindowEnd.Complete");

    UiBall ball = MakeUiBall(w, "Result Ball", p, Place::At(kTop, {0, -200}, {190, 190}), 0);
    // Hangs the ball from its top edge: it spans 200 to 390 below the panel's top, just above the
    // score line at 395.
    ball.root->pivot = {0.5f, 1};
    ui.endBall = &ball.root->gameObject();
    ui.endBallImage = ball.body;
    ui.endBallGlow = ball.glow;
    ui.endBallValue = ball.value;
    // Occupies the same spot as the result ball and starts hidden, so showing both means moving
    // them apart first. The group halves the opacity of glow, body and number together.
    UiBall goal = MakeUiBall(w, "Goal Ball", p, Place::At(kTop, {0, -200}, {190, 190}), 0);
    goal.root->pivot = {0.5f, 1};
    goal.root->gameObject().AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    ui.endGoal = &goal.root->gameObject();
    ui.endGoalImage = goal.body;
    ui.endGoalGlow = goal.glow;
    ui.endGoalValue = goal.value;
    ui.endGoal->SetActive(false);

    ui.endScore =
        ui::Label(w, "Score", p, Place::At(kTop, {0, -395}, {760, 90}), "", 64, Palette::Text);
    ui.endBest = ui::Label(w, "Best Score", p, Place::At(kTop, {0, -487}, {760, 70}), "", 46,
                           Palette::TextMuted);
    ui.endGoals = MakeGoalRow(w, p, Place::At(kTop, {0, -562}, {540, 120}), 3, 120, 36);

    // Next and Retry share one position, and neither is hidden here. The code that opens the
    // window must leave just one of them active.
    ui.nextButton = ui::MakeButton(w, "Next Button", p, Place::At({0.5f, 0}, {0, 230}, {620, 160}),
                                   ui::MainButton(), "WindowEnd.Next");
    ui.retryButton =
        ui::MakeButton(w, "Retry Button", p, Place::At({0.5f, 0}, {0, 230}, {620, 160}),
                       ui::MainButton(), "WindowEnd.TryAgain");
    ui.endHomeButton =
        ui::MakeButton(w, "Home Button", p, Place::At({0.5f, 0}, {0, 70}, {620, 130}),
                       ui::SecondaryButton(), "Settings.Home");
}

void BuildReviveWindow(engine::World& w, engine::Transform& canvas, GameUi& ui) {
    ui.revive = MakeWindow(w, "Revive Window", canvas, {840, 1000});
    engine::Transform& p = ui.revive.main->transform();
    WindowTitle(w, p, "ReviveWindow.Title");

    // The countdown: a ring that empties around a heart-coloured ball.
    engine::Image* track = ui::Fill(w, "Timer Track", p, Place::At(kTop, {0, -200}, {330, 330}),
                                    Color(1, 1, 1, 0.12f));
    track->sprite = engine::Sprite("ring");
    track->rectTransform()->pivot = {0.5f, 1};
    // Lies exactly over the faint track and is drawn as a partial circle starting at the top.
    // Lowering its fill amount empties the ring and uncovers the track.
    ui.reviveFill = ui::Fill(w, "Timer", track->transform(), Place::Fill(), Palette::Good);
    ui.reviveFill->sprite = engine::Sprite("ring");
    ui.reviveFill->type = engine::Image::Type::Filled;
    ui.reviveFill->fillMethod = engine::Image::FillMethod::Radial360;
    ui.reviveFill->fillOrigin = engine::Image::Origin::RadialTop;
    engine::Image* heart =
        ui::Fill(w, "Ball", track->transform(), Place::Centre({}, {190, 190}), Palette::Good);
    heart->sprite = engine::Sprite("ball");
    ui::Label(w, "Plus", heart->transform(), Place::Fill(), "+", 130, Color::White());

    ui.reviveButton =
        ui::MakeButton(w, "Revive Button", p, Place::At({0.5f, 0}, {0, 220}, {620, 160}),
                       {Palette::Good, Color::White(), 66, 44}, "ReviveWindow.Revive");
    ui.noThanksButton =
        ui::MakeButton(w, "No Thanks Button", p, Place::At({0.5f, 0}, {0, 70}, {480, 110}),
                       {Color::Clear(), Palette::TextMuted, 46, 30}, "ReviveWindow.NoThanks");
    // A separate group lets this button be faded or held back independently of the rest of the
    // window.
    ui.noThanksGroup = ui.noThanksButton->gameObject().AddComponent<engine::CanvasGroup>();
}

// Builds the look only, with the knob in the middle and the track in its green colour whatever the
// setting is. The owner must place the knob and colour the track from the stored state before the
// row is first seen.
GameUi::SwitchParts MakeSwitch(engine::World& w, engine::Transform& panel, const char* name,
                               const char* key, float y) {
    GameUi::SwitchParts s;
    engine::RectTransform* row = ui::Node(w, name, panel, Place::At(kTop, {0, y}, {700, 130}));
    s.root = &row->gameObject();
    ui::Label(w, "Label", row->transform(), Place::At({0, 0.5f}, {20, 0}, {420, 100}), "", 56,
              Palette::Text, TextAnchor::MiddleLeft, key)
        ->rectTransform()
        ->pivot = {0, 0.5f};
    s.track = ui::Panel(w, "Button", row->transform(), Place::At({1, 0.5f}, {-20, 0}, {200, 100}),
                        Palette::Good, 50);
    s.track->rectTransform()->pivot = {1, 0.5f};
    s.button = s.track->gameObject().AddComponent<engine::Button>();
    // The track is both the tap area and the graphic that reacts to presses, which is why the knob
    // on top of it gives up its taps below.
    s.button->targetGraphic.Reset(s.track);
    s.icon = ui::Fill(w, "Icon", s.track->transform(), Place::Centre({}, {76, 76}), Color::White());
    s.icon->sprite = engine::Sprite("circle");
    s.icon->raycastTarget = false;
    return s;
}

void BuildPauseWindow(engine::World& w, engine::Transform& canvas, GameUi& ui) {
    ui.pause = MakeWindow(w, "Pause Window", canvas, {840, 1160});
    engine::Transform& p = ui.pause.main->transform();
    WindowTitle(w, p, "Gameplay.Pause");
    // Rows are 130 high and 150 apart, leaving 20 between them. Another row needs the same step
    // and room above the Continue button.
    ui.sound = MakeSwitch(w, p, "Sound", "Settings.Sound", -220);
    ui.music = MakeSwitch(w, p, "Music", "Settings.Music", -370);
    ui.continueButton =
        ui::MakeButton(w, "Continue Button", p, Place::At({0.5f, 0}, {0, 400}, {620, 160}),
                       ui::MainButton(), "Settings.Continue");
    ui.restartButton =
        ui::MakeButton(w, "Restart Button", p, Place::At({0.5f, 0}, {0, 230}, {620, 130}),
                       ui::SecondaryButton(), "Settings.Restart");
    ui.homeButton = ui::MakeButton(w, "Home Button", p, Place::At({0.5f, 0}, {0, 70}, {620, 130}),
                                   ui::SecondaryButton(), "Settings.Home");
}

void BuildExitWindow(engine::World& w, engine::Transform& canvas, GameUi& ui) {
    ui.exit = MakeWindow(w, "Exit Window", canvas, {800, 560});
    engine::Transform& p = ui.exit.main->transform();
    WindowTitle(w, p, "ExitWindow.Title", -90);
    // Centres at -175 and 175 with a width of 320 leave 30 between the buttons and use 670 of the
    // panel's 800.
    ui.exitYes = ui::MakeButton(w, "Yes Button", p, Place::At({0.5f, 0}, {-175, 80}, {320, 140}),
                                ui::SecondaryButton(), "ExitWindow.Yes");
    ui.exitNo = ui::MakeButton(w, "No Button", p, Place::At({0.5f, 0}, {175, 80}, {320, 140}),
                               ui::MainButton(), "ExitWindow.No");
}

void BuildCountdown(engine::World& w, engine::Transform& canvas, GameUi& ui) {
    engine::RectTransform* root = ui::Node(w, "Countdown", canvas, Place::Fill());
    ui.countdown = &root->gameObject();
    ui.countRect = ui::Node(w, "Count", root->transform(), Place::Centre({0, 120}, {800, 400}));
    ui.countGroup = ui.countRect->gameObject().AddComponent<engine::CanvasGroup>();
    // The count covers the middle of the screen but lets taps through to whatever lies behind it.
    ui.countGroup->blocksRaycasts = false;
    ui.countText =
        ui::Label(w, "Text", ui.countRect->transform(), Place::Fill(), "3", 300, Palette::Title);
    ui.countText->outlineWidth = 12;
    ui.countText->outlineColor = Color::Hex(0x4a2a00, 0.85f);
    ui.countdown->SetActive(false);
}

}  // namespace

// The countdown shares the lower canvas with the HUD, while the start screen sits with the windows
// on the other one. Call it once per world, since each call creates a complete new set of widgets.
GameUi BuildGameUi(engine::World& w) {
    GameUi ui;
    engine::Canvas* screens = MakeCanvas(w, "Screens Canvas", 0);
    BuildHud(w, screens->transform(), ui);
    BuildCountdown(w, screens->transform(), ui);
    engine::Canvas* windows = MakeCanvas(w, "Windows Canvas", 10);
    BuildStartScreen(w, windows->transform(), ui);
    BuildEndWindow(w, windows->transform(), ui);
    BuildReviveWindow(w, windows->transform(), ui);
    BuildPauseWindow(w, windows->transform(), ui);
    BuildExitWindow(w, windows->transform(), ui);
    return ui;
}

// Gives code outside this file the same frame the built-in windows use. It comes back inactive and
// without a title; content goes under the returned main panel.
GameUi::WindowParts BuildWindowFrame(engine::World& w, const std::string& name,
                                     engine::Transform& parent, Vector2 panelSize) {
    return MakeWindow(w, name, parent, panelSize);
}

// Stands apart from GameUi on its own canvas. The returned object is that canvas's root, so hiding
// or destroying it takes the whole splash along. The Splash component is handed the ball's body
// image only, not its glow or number.
engine::GameObject* BuildSplash(engine::World& w) {
    auto* canvas = MakeCanvas(w, "UI/Splash", 100);
    engine::GameObject* root = &canvas->gameObject();
    ui::Fill(w, "Background", canvas->transform(), Place::Fill(), Palette::Background);
    UiBall ball =
        MakeUiBall(w, "Logo", canvas->transform(), Place::Centre({0, 120}, {360, 360}), 2048);
    auto* splash = root->AddComponent<game::Splash>();
    splash->splashImage.Reset(ball.body);
    engine::UIText* name =
        ui::Label(w, "Name", canvas->transform(), Place::Centre({0, -200}, {1000, 180}),
                  "MERGELINE", 130, Palette::Title);
    name->outlineWidth = 8;
    name->outlineColor = Color::Hex(0x4a2a00, 0.8f);
    return root;
}

}  // namespace scenes
