/*
 * Fills in the level number and the target ball once at Start, then matches a debug button to
 * `test` on every Update. The button is built when first needed, under the root canvas rather than
 * under this component, and afterwards only shown or hidden. A later change of level or target
 * does not refresh the labels.
 */
#include "game/level/ui_target.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/chain/ball_values.h"
#include "game/level/level_target.h"
#include "game/level/ui_level.h"

namespace game {

namespace {

// The debug button, in canvas units: on the 1080 x 1920 reference screen they are pixels.
constexpr engine::Vector2 kButtonSize{200, 80};
constexpr float kButtonTopBelowMiddle = 500;

// The screen-wide canvas this component sits under, or the first one in the world.
engine::Canvas* FindCanvas(engine::Component& self) {
    // The climb starts at the component's own object and the nearest canvas ends it. Its
    // rootCanvas is returned, so a nested canvas does not become the button's parent.
    for (engine::Transform* t = &self.transform(); t; t = t->Parent()) {
        if (auto* c = t->gameObject().GetComponent<engine::Canvas>()) return c->rootCanvas();
    }
    auto* any = self.gameObject().world().FindObjectOfType<engine::Canvas>();
    return any ? any->rootCanvas() : nullptr;
}

}  // namespace

void UITarget::Start() {
    if (engine::UIText* text = level.Get()) {
        text->text = UILevel::LevelText(LevelTarget::CurrentLevel() + 1);
    }
    LevelTarget* levelTarget = target.Get();
    // Without a target the text reads "0". Without a config both colours are clear, so the number
    // and the ball cannot be seen.
    std::int32_t value = levelTarget ? levelTarget->GetTargetValue() : 0;
    DigitColors colors = config ? ExactColors(config->Digits, value)
                                : DigitColors{engine::Color::Clear(), engine::Color::Clear()};
    if (engine::UIText* text = ballValue.Get()) {
        text->text = std::to_string(value);
        text->color = colors.TextColor;
    }
    if (engine::Image* image = ballImage.Get()) image->color = colors.BlockColor;
    SyncTestButton();
}

void UITarget::Update() {
    SyncTestButton();
}

void UITarget::SyncTestButton() {
    engine::GameObject* button = testButton_.Get();
    // BuildTestButton returns null while there is no canvas, so this tries again on each Update as
    // long as `test` is set.
    if (test && !button) button = BuildTestButton();
    // `button` may still be null here, either because `test` was never set or because the build
    // found no canvas.
    if (button && button->activeSelf() != test) button->SetActive(test);
}

engine::GameObject* UITarget::BuildTestButton() {
    engine::Canvas* canvas = FindCanvas(*this);
    if (!canvas) return nullptr;
    engine::World& world = gameObject().world();

    engine::GameObject* obj = world.CreateObject("Test Complete Button", &canvas->transform());
    auto* rect = obj->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->pivot = {0.5f, 1};  // placed by its top edge
    // Measured from the middle of the canvas: on the 1920-high reference screen the button spans
    // 500 to 580 below it, with the screen's edge at 960.
    rect->anchoredPosition = {0, -kButtonTopBelowMiddle};
    rect->sizeDelta = kButtonSize;
    auto* image = obj->AddComponent<engine::Image>();
    image->type = engine::Image::Type::Rounded;
    image->cornerRadius = 12;
    image->color = engine::Color(0.85f, 0.2f, 0.2f, 1);
    auto* button = obj->AddComponent<engine::Button>();
    LevelTarget* levelTarget = target.Get();
    button->onClick.Connect(levelTarget, [levelTarget] {
        // A second press after the level is won would advance the saved counter again.
        if (!levelTarget->isCompleteCalled) levelTarget->Complete();
    });

    engine::GameObject* label = world.CreateObject("Label", &obj->transform());
    label->AddComponent<engine::RectTransform>()->Stretch();
    auto* text = label->AddComponent<engine::UIText>();
    text->text = kTestButtonLabel;
    text->fontSize = 24;  // breaks onto two lines inside the 200-unit width
    // Remembering the object is what stops SyncTestButton from building another on the next
    // Update. The reference is weak, as the object lives under the canvas: if it is destroyed
    // there, Get gives null and a new button is built while `test` is set.
    testButton_.Reset(obj);
    return obj;
}

}  // namespace game
