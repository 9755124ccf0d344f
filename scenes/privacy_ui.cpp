/*
 * Builds the consent dialog on a canvas of its own and joins it to the game's privacy components.
 * The looks come first: a full-screen root, a panel, the policy text and two buttons. The logic
 * then sits on two objects, the text loader on the dialog's root and Privacy with FirstEnter on a
 * separate holder. A button tells Privacy the answer, and Privacy's close event passes on to
 * FirstEnter. The start group and play button in GameUi must be built before.
 */
#include "scenes/privacy_ui.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/privacy/first_enter.h"
#include "game/privacy/privacy.h"
#include "game/privacy/set_policy_text.h"
#include "game/ui/localization/privacy_policy_localized_text.h"
#include "scenes/game_ui.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"

namespace scenes {

using engine::TextAnchor;
using ui::Place;

namespace {

// Above the windows, under the splash: the dialog shows once the splash has gone.
constexpr int kCanvasOrder = 50;

// Labels handed in here are made without words of their own; the key names the text they show.
void Localize(engine::UIText* text, const char* key, bool upper = false) {
    auto* localized = text->gameObject().AddComponent<game::PrivacyPolicyLocalizedText>();
    localized->key = key;
    localized->ToUpper = upper;
}

}  // namespace

void BuildPrivacy(engine::World& w, GameUi& ui) {
    auto* canvas = w.CreateObject("Privacy Canvas")->AddComponent<engine::Canvas>();
    canvas->SetOrder(kCanvasOrder);
    engine::RectTransform* root = ui::Node(w, "Privacy Dialog", canvas->transform(), Place::Fill());
    engine::Transform& r = root->transform();
    ui::Fill(w, "Background", r, Place::Fill(), Palette::Background);

    engine::Image* panel = ui::Panel(w, "Panel", r, Place::Centre({0, 0}, {940, 1700}),
                                     Palette::Panel, 56, Palette::PanelEdge);
    engine::Transform& p = panel->transform();
    engine::UIText* title = ui::Label(w, "Title", p, Place::At({0.5f, 1}, {0, -40}, {820, 220}), "",
                                      72, Palette::Title);
    title->outlineWidth = 4;
    title->rectTransform()->pivot = {0.5f, 1};
    Localize(title, "PrivacyPolicyTitle");

    engine::Image* inset = ui::Panel(w, "Policy Frame", p, Place::Centre({0, 20}, {840, 1060}),
                                     Palette::PanelInset, 32);
    engine::UIText* policy =
        ui::Label(w, "Policy", inset->transform(), Place::Centre({}, {780, 1000}), "", 40,
                  Palette::Text, TextAnchor::UpperLeft);
    // A long policy may shrink from size 40 down to 24 (40 x 0.6) to fit its box.
    policy->minFontScale = 0.6f;

    engine::Button* accept =
        ui::MakeButton(w, "Accept Button", p, Place::At({0.5f, 0}, {170, 110}, {400, 150}),
                       ui::MainButton(), "", " ");
    Localize(ui::Caption(*accept), "Agree");
    engine::Button* decline =
        ui::MakeButton(w, "Decline Button", p, Place::At({0.5f, 0}, {-230, 110}, {320, 150}),
                       ui::SecondaryButton(), "", " ");
    Localize(ui::Caption(*decline), "Waiver");

    // The local text first: a remote text, applied when the dialog wakes, replaces it.
    auto* setText = root->gameObject().AddComponent<game::SetPolicyText>();
    setText->config = game::PrivacyConfig::Load();
    setText->PolicyComponent.Reset(policy);

    // The holder stays outside the dialog: Privacy switches the dialog's root, and a component
    // placed on that root would go off with it.
    engine::GameObject* holder = w.CreateObject("Privacy");
    auto* firstEnter = holder->AddComponent<game::FirstEnter>();
    firstEnter->startScreen.Reset(ui.startGroup);
    firstEnter->playBtn.Reset(ui.playButton);
    auto* privacy = holder->AddComponent<game::Privacy>();
    privacy->PolicyText.Reset(policy);
    // The dialog is on in the "disabled" state and off in the "active" one, so it goes away once
    // consent is in force.
    privacy->disabled.activeObjects.emplace_back(&root->gameObject());
    privacy->active.disabledObjects.emplace_back(&root->gameObject());

    // The answer is set before the extra action runs, so that action finds consent already given.
    accept->onClick.Connect(privacy, [privacy] {
        privacy->SetIsApplied(true);
        privacy->AppliedExtraAction();
    });
    decline->onClick.Connect(privacy, [privacy] { privacy->SetIsApplied(false); });
    privacy->OnAppliedClose.Connect(firstEnter,
                                    [firstEnter] { firstEnter->ActionAfterApplyPolicy(); });
}

}  // namespace scenes
