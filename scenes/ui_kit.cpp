/*
 * Builds the basic elements of the game's screens in code. Node creates the object and copies the
 * Place into its RectTransform; Panel, Fill and Label start from it and add one graphic each,
 * while MakeButton and CoinIcon stack those pieces as parent and children. Nothing is kept here
 * between calls: the objects are created in the World under the given parent, and the returned
 * pointers let the caller adjust them afterwards.
 */
#include "scenes/ui_kit.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/ui/localization/localized_text.h"
#include "scenes/palette.h"

namespace scenes::ui {

engine::RectTransform* Node(engine::World& w, const std::string& name, engine::Transform& parent,
                            const Place& place) {
    engine::GameObject* o = w.CreateObject(name, &parent);
    auto* r = o->AddComponent<engine::RectTransform>();
    r->anchorMin = place.anchorMin;
    r->anchorMax = place.anchorMax;
    r->pivot = place.pivot;
    r->anchoredPosition = place.position;
    // With the anchors together this is the element's size; with stretched anchors it is added to
    // the parent's span, so the zero size of Place::Fill matches the parent exactly.
    r->sizeDelta = place.size;
    return r;
}

engine::Image* Panel(engine::World& w, const std::string& name, engine::Transform& parent,
                     const Place& place, engine::Color color, float radius, engine::Color outline) {
    engine::RectTransform* r = Node(w, name, parent, place);
    auto* image = r->gameObject().AddComponent<engine::Image>();
    image->type = engine::Image::Type::Rounded;
    image->color = color;
    image->cornerRadius = radius;
    image->outlineColor = outline;
    // The width follows the colour's alpha, so the default clear outline gives width 0 and any
    // visible one gives 5.
    image->outlineWidth = outline.a > 0 ? 5 : 0;
    image->shadowColor = Palette::Shadow;
    image->shadowOffset = {0, -10};
    image->shadowSoftness = 24;
    return image;
}

engine::Image* Fill(engine::World& w, const std::string& name, engine::Transform& parent,
                    const Place& place, engine::Color color) {
    engine::RectTransform* r = Node(w, name, parent, place);
    auto* image = r->gameObject().AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::UIText* Label(engine::World& w, const std::string& name, engine::Transform& parent,
                      const Place& place, const std::string& text, float fontSize,
                      engine::Color color, engine::TextAnchor alignment, const std::string& key) {
    engine::RectTransform* r = Node(w, name, parent, place);
    auto* label = r->gameObject().AddComponent<engine::UIText>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    label->outlineColor = engine::Color(0, 0, 0, 0.35f);
    // Only large text gets the outline: size 72 has width 4, while 70 and the 64 of MainButton
    // have 0.
    label->outlineWidth = fontSize > 70 ? 4 : 0;
    // Without a key no LocalizedText is added and the text stays as passed in.
    if (!key.empty()) r->gameObject().AddComponent<game::LocalizedText>()->key = key;
    return label;
}

engine::Button* MakeButton(engine::World& w, const std::string& name, engine::Transform& parent,
                           const Place& place, const ButtonStyle& style, const std::string& key,
                           const std::string& caption) {
    engine::Image* face = Panel(w, name, parent, place, style.fill, style.radius);
    // A lighter top edge reads as a raised key.
    face->outlineColor = engine::Color(1, 1, 1, 0.18f);
    // Panel was given no outline and set the width to 0, so the colour alone would not show.
    face->outlineWidth = 4;
    auto* button = face->gameObject().AddComponent<engine::Button>();
    button->targetGraphic.Reset(face);
    Label(w, "Caption", face->transform(), Place::Fill(), caption, style.fontSize, style.text,
          engine::TextAnchor::MiddleCenter, key);
    return button;
}

// Looks at direct children only and returns the first with a UIText, or nullptr if there is none.
engine::UIText* Caption(engine::Button& button) {
    for (engine::Transform* child : button.transform().Children()) {
        if (auto* t = child->gameObject().GetComponent<engine::UIText>()) return t;
    }
    return nullptr;
}

ButtonStyle MainButton() {
    return {Palette::Accent, Palette::AccentText, 64, 44};
}
ButtonStyle SecondaryButton() {
    return {Palette::Secondary, Palette::Text, 54, 40};
}

void CoinIcon(engine::World& w, engine::Transform& parent, const Place& place) {
    engine::Image* rim = Fill(w, "Coin Icon", parent, place, Palette::CoinRim);
    rim->sprite = engine::Sprite("circle");
    // All three discs ignore raycasts, so a coin placed on a button does not take its taps.
    rim->raycastTarget = false;
    engine::Image* face =
        Fill(w, "Face", rim->transform(), Place::Centre({}, place.size * 0.78f), Palette::CoinGold);
    face->sprite = engine::Sprite("circle");
    face->raycastTarget = false;
    // Offsets and sizes scale with the coin: at 100 × 100 the face is 78 wide, and the shine is 26
    // wide, centred 12 left of and 12 above the middle.
    engine::Image* shine =
        Fill(w, "Shine", rim->transform(),
             Place::Centre({-0.12f * place.size.x, 0.12f * place.size.y}, place.size * 0.26f),
             engine::Color(1, 1, 1, 0.55f));
    shine->sprite = engine::Sprite("circle");
    shine->raycastTarget = false;
}

}  // namespace scenes::ui
