/*
 * Builds the on-screen side of a bonus level and connects it to the level's rules. WireBonus adds
 * counters to the top bar's goal box and a window to the windows canvas, gives both to one
 * BonusUI, and creates a BonusControl that the level then refers to. From there signals carry the
 * play: the chain's merges reach BonusControl as scores, its shot count goes to the counters and
 * to the launcher's stop, and the level's completion signal calls its Complete. The window's two
 * buttons lead either to multiplying the pot or to closing the window and reloading.
 */
#include "scenes/bonus_wiring.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/toast.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/bonus/bonus_button_animate.h"
#include "game/bonus/bonus_control.h"
#include "game/bonus/bonus_ui.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/economy/interface_tools.h"
#include "game/economy/money_store.h"
#include "game/level/game_manager.h"
#include "game/level/level_target.h"
#include "game/shooting/player_control_and_shooting.h"
#include "game/shooting/shooter_input.h"
#include "game/ui/hardware_back.h"
#include "game/ui/localization/localizator.h"
#include "game/ui/tween_base.h"
#include "game/ui/widgets/toast.h"
#include "scenes/game_ui.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"

namespace scenes {

using engine::Color;
using engine::TextAnchor;
using engine::Vector2;
using ui::Place;

namespace {

// Anchor at the middle of a parent's top edge, so a negative y offset goes down into the parent.
constexpr Vector2 kTop{0.5f, 1};

// Keeps the window's coin and pot centred as one group, whatever the pot's length.
class PotRowFit : public engine::Component {
public:
    // All three pointers must be set before the first LateUpdate, which uses them without a null
    // check.
    engine::UIText* value = nullptr;
    engine::RectTransform* coin = nullptr;
    engine::RectTransform* glow = nullptr;
    void LateUpdate() override {
        // The row is measured and moved only on frames where the number's text has changed.
        if (value->text == fitted_) return;
        fitted_ = value->text;
        constexpr float kCoin = 170, kGap = 30;
        // The cap of 440 is the label's own width. At that width left is -320, so the coin still
        // lies inside the 760 wide row.
        float width = std::min(value->PreferredTextSize().x, 440.0f);
        float left = -(kCoin + kGap + width) / 2;
        coin->anchoredPosition = {left + kCoin / 2, 0};
        glow->anchoredPosition = coin->anchoredPosition;
        // The coin is placed from the row's centre but the label from its left edge, so half the
        // row's width, 380, is added. For a number 200 wide, left is -200: the coin's centre goes
        // to -115 and the label starts at 380, the row's middle, so the group spans -200 to 200.
        value->rectTransform()->anchoredPosition = {left + kCoin + kGap + 380, 0};
    }

private:
    std::string fitted_;
};

struct BonusHud {
    engine::GameObject* goals = nullptr;  // what the box shows in an ordinary level
    engine::GameObject* root = nullptr;   // what it shows in a bonus level
    engine::UIText* title = nullptr;
    engine::UIText* pot = nullptr;
    engine::UIText* shots = nullptr;
};

// The top bar's goal box keeps its place in a bonus level, showing the level's name, the pot
// and the shots left instead of the goals. The goals move into a panel of their own (same
// rectangle, so nothing of them moves) that the bonus level hides.
BonusHud BuildBonusHud(engine::World& w, engine::Transform& box) {
    BonusHud h;
    // The list is copied before the goal panel is created. The panel is therefore not among the
    // parts moved into it, and moving them does not disturb the loop.
    std::vector<engine::Transform*> goalParts = box.Children();
    engine::RectTransform* goals = ui::Node(w, "Goal Panel", box, Place::Fill());
    for (engine::Transform* part : goalParts)
        part->SetParent(&goals->transform(), false);
    h.goals = &goals->gameObject();

    engine::RectTransform* root = ui::Node(w, "Bonus Counters", box, Place::Fill());
    h.root = &root->gameObject();
    engine::Transform& t = root->transform();
    h.title = ui::Label(w, "Title", t, Place::At(kTop, {0, -8}, {460, 60}), "", 40, Palette::Title);
    ui::CoinIcon(w, t, Place::At({0, 0}, {26, 22}, {84, 84}));
    h.pot = ui::Label(w, "Pot", t, Place::At({0, 0}, {116, 18}, {190, 96}), "0", 62, Palette::Text,
                      TextAnchor::MiddleLeft);
    h.pot->wrap = false;
    engine::Image* divider =
        ui::Fill(w, "Divider", t, Place::At({0.5f, 0}, {70, 24}, {4, 88}), Color(1, 1, 1, 0.15f));
    divider->raycastTarget = false;
    ui::Label(w, "Shots Caption", t, Place::At({1, 0}, {-10, 74}, {160, 44}), "", 32,
              Palette::TextMuted, TextAnchor::MiddleCenter, "Gameplay.Shots");
    h.shots =
        ui::Label(w, "Shots", t, Place::At({1, 0}, {-10, 14}, {160, 70}), "0", 60, Palette::Text);
    h.shots->wrap = false;
    // Stays hidden until BonusControl's onInit, connected in WireBonus, shows it, so an ordinary
    // level keeps its goals in view.
    h.root->SetActive(false);
    return h;
}

struct BonusWindowParts {
    GameUi::WindowParts frame;
    engine::UIText* title = nullptr;
    engine::UIText* pot = nullptr;
    engine::Button* multiply = nullptr;
    engine::Button* take = nullptr;
};

BonusWindowParts BuildBonusWindow(engine::World& w, engine::Transform& canvas) {
    BonusWindowParts b;
    b.frame = BuildWindowFrame(w, "Bonus Window", canvas, {860, 1120});
    engine::Transform& p = b.frame.main->transform();
    b.title =
        ui::Label(w, "Title", p, Place::At(kTop, {0, -70}, {760, 120}), "", 78, Palette::Title);
    b.title->outlineWidth = 4;
    ui::Label(w, "Caption", p, Place::At(kTop, {0, -190}, {760, 70}), "", 46, Palette::TextMuted,
              TextAnchor::MiddleCenter, "Bonus.Collected");

    // The pot: a big coin on a soft glow and the number beside it.
    engine::RectTransform* row = ui::Node(w, "Pot", p, Place::At(kTop, {0, -360}, {760, 220}));
    engine::Image* glow =
        ui::Fill(w, "Glow", row->transform(), Place::Centre({-190, 0}, {300, 300}),
                 Color::Hex(0xffc93c, 0.35f));
    glow->sprite = engine::Sprite("glow");
    glow->raycastTarget = false;
    ui::CoinIcon(w, row->transform(), Place::Centre({-190, 0}, {170, 170}));
    b.pot = ui::Label(w, "Value", row->transform(), Place::At({0, 0.5f}, {300, 0}, {440, 200}), "0",
                      130, Palette::Text, TextAnchor::MiddleLeft);
    b.pot->wrap = false;
    b.pot->outlineWidth = 6;
    b.pot->outlineColor = Color::Hex(0x4a2a00, 0.8f);
    // The fit overrides the x positions given to the glow, coin and number above; those only hold
    // until its first LateUpdate.
    auto* fit = row->gameObject().AddComponent<PotRowFit>();
    fit->value = b.pot;
    fit->glow = glow->rectTransform();
    // The coin is looked up by name among the row's children, so the name here must match the one
    // CoinIcon gives its object. Without a match the fit's coin pointer would stay null.
    for (engine::Transform* child : row->transform().Children()) {
        if (child->gameObject().name == "Coin Icon")
            fit->coin = child->gameObject().GetComponent<engine::RectTransform>();
    }

    b.multiply = ui::MakeButton(w, "Bonus X5 Button", p, Place::At({0.5f, 0}, {0, 260}, {620, 170}),
                                {Palette::Good, Color::White(), 64, 44}, "Bonus.Multiply");
    b.take = ui::MakeButton(w, "Bonus Take Button", p, Place::At({0.5f, 0}, {0, 80}, {620, 130}),
                            ui::SecondaryButton(), "Bonus.Take");
    return b;
}

// The standard window animations, and the window's object shown only between them.
void Animate(game::Window& window, const GameUi::WindowParts& parts, game::TweenBase* tweens) {
    window.background.Reset(parts.background);
    window.main.Reset(parts.main);
    engine::GameObject* root = parts.root;
    // Without a tween component nothing plays between start and end, so the root is simply
    // switched on and off by the end signals.
    if (!tweens) {
        window.onOpenEnd.Connect(root, [root] { root->SetActive(true); });
        window.onCloseEnd.Connect(root, [root] { root->SetActive(false); });
        return;
    }
    window.onOpenStart.Connect(
        {root, tweens},
        [root, tweens](engine::CanvasGroup* g, engine::RectTransform* m, game::Window* win) {
            // The root is switched on before the opening tween starts, so the animation plays on a
            // visible window. Closing runs the other way round: the tween starts first and the
            // root goes off at onCloseEnd.
            root->SetActive(true);
            tweens->OpenWindow(g, m, win);
        });
    window.onCloseStart.Connect(tweens, &game::TweenBase::CloseWindow);
    window.onCloseEnd.Connect(root, [root] { root->SetActive(false); });
}

// Shows the localized text for a key through the game's own toast when the scene has one, else
// through the platform's.
void ShowToast(const std::string& key) {
    std::string text = game::Localizator::GetTextValue(key);
    if (game::Toast* toast = game::Toast::Instance()) {
        toast->CallToast(text);
    } else {
        engine::Toast::Show(text);
    }
}

}  // namespace

void WireBonus(engine::World& w, GameUi& ui, const BonusRefs& refs) {
    game::LevelTarget* level = refs.level;
    engine::GameObject* windowsCanvas = w.Find("Windows Canvas");
    // Checked before anything is built: without a level or the windows canvas the scene is left as
    // it was.
    if (!level || !windowsCanvas) return;

    // The goal box is found as the parent of the HUD's level text, so that text has to remain a
    // direct child of the box.
    engine::Transform* goalBox = ui.hudLevel->transform().Parent();
    if (!goalBox) return;
    BonusHud hud = BuildBonusHud(w, *goalBox);
    BonusWindowParts window = BuildBonusWindow(w, windowsCanvas->transform());

    auto* bonusUi = window.frame.root->AddComponent<game::BonusUI>();
    Animate(*bonusUi, window.frame, w.FindObjectOfType<game::TweenBase>());
    // The goals mean nothing in a bonus level: the pot and the shots take their place.
    bonusUi->gameBonusPanel.Reset(hud.goals);
    bonusUi->gameBonusCoins.Reset(hud.pot);
    bonusUi->endBonusCoins.Reset(window.pot);
    bonusUi->shotsCount.Reset(hud.shots);
    // Both titles, the one in the top bar and the one in the window, are handed over as level
    // texts, so they can be written together.
    bonusUi->levelTexts = {engine::WeakRef<engine::UIText>(hud.title),
                           engine::WeakRef<engine::UIText>(window.title)};

    auto* bonus = w.CreateObject("Bonus")->AddComponent<game::BonusControl>();
    bonus->bonusUI.Reset(bonusUi);
    bonus->multiplyButton.Reset(&window.multiply->gameObject());
    if (auto* money = w.FindObjectOfType<game::MoneyStore>())
        bonus->money = game::InterfaceTools::Slot<game::IMoney>(money);
    // The limit is read once, at wiring, so the level's parameters must be known by now. A missing
    // or non-positive count leaves BonusControl's own limit in place.
    if (const game::LevelParams* params = level->CurrentParams(); params && params->BonusShots > 0)
        bonus->shotsLimit = params->BonusShots;
    level->bonus.Reset(bonus);

    engine::GameObject* hudRoot = hud.root;
    bonus->onInit.Connect(hudRoot, [hudRoot] { hudRoot->SetActive(true); });
    bonus->onCurrentShotsCountChange.Connect(bonusUi, &game::BonusUI::SetShotsCount);
    if (refs.chain)
        refs.chain->onMergeColorAndScore.Connect(bonus, &game::BonusControl::CollectScoreEvent);
    level->onCompleteBonus.Connect(bonus, &game::BonusControl::Complete);

    // Spent shots stop the launcher: no ball to fire, no aim.
    game::ShooterInput* input = refs.input;
    game::PlayerControlAndShooting* shooter = refs.shooter;
    if (input && shooter) {
        // Runs on each change of the count but acts only in a bonus level with zero or fewer shots
        // left. Nothing in this function turns the input or the spawn point back on. The braces
        // list the objects whose raw pointers the handler captures.
        bonus->onCurrentShotsCountChange.Connect(
            {input, shooter, level}, [input, shooter, level](std::int32_t shots) {
                if (!level->IsBonusLevel || shots > 0) return;
                input->SetEnabled(false);
                if (engine::GameObject* spawn = shooter->SpawnPoint.Get()) spawn->SetActive(false);
            });
        // The last shot flying off the field ends the level as a shot without a merge does;
        // nothing else could end it then.
        shooter->onMiss.Connect(level, [level] {
            // A miss with shots still left does nothing here. With the count at 0 it completes the
            // level, which is how a last shot that merges nothing gets its ending.
            if (level->IsBonusLevel && level->BonusLevelShotCount == 0) level->Complete();
        });
    }

    auto* pulse = window.multiply->gameObject().AddComponent<game::BonusButtonAnimate>();
    pulse->buttonMain.Reset(&window.multiply->gameObject());
    window.multiply->onClick.Connect(bonus, &game::BonusControl::Multiply);
    bonus->onMultiplyFailed.AddListener([] { ShowToast("Bonus.NoVideo"); });
    game::GameManager* manager = refs.manager;
    // The manager is used without a null check, so refs.manager must be set, unlike the chain,
    // shooter and input, which may be absent. The window is told to close before the reload is
    // asked for.
    window.take->onClick.Connect({bonusUi, manager}, [bonusUi, manager] {
        bonusUi->Close();
        manager->Reload();
    });
    // The back key on the bonus window goes on, as from the end window: the pot is paid.
    if (auto* back = w.FindObjectOfType<game::HardwareBack>())
        back->reloadSceneForObjects.emplace_back(window.frame.root);
}

}  // namespace scenes
