#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/text_anchor.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Transform;
class UIText;
class World;
}  // namespace engine

namespace scenes::ui {

/// Where an element sits in its parent, in canvas units (1080 × 1920 reference, y up).
struct Place {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 position;
    engine::Vector2 size{100, 100};
    engine::Vector2 pivot{0.5f, 0.5f};

    /// A fixed-size element placed relative to one anchor point of the parent.
    static Place At(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
        return {anchor, anchor, position, size, anchor};
    }
    static Place Centre(engine::Vector2 position, engine::Vector2 size) {
        return At({0.5f, 0.5f}, position, size);
    }
    /// The whole parent.
    static Place Fill() { return {{0, 0}, {1, 1}, {}, {}, {0.5f, 0.5f}}; }
};

/// An empty element: a RectTransform under `parent`.
engine::RectTransform* Node(engine::World& w, const std::string& name, engine::Transform& parent,
                            const Place& place);

/// A rounded panel with an outline and a soft shadow.
engine::Image* Panel(engine::World& w, const std::string& name, engine::Transform& parent,
                     const Place& place, engine::Color color, float radius = 48,
                     engine::Color outline = engine::Color::Clear());

/// A plain colour rectangle (dim layers, bars).
engine::Image* Fill(engine::World& w, const std::string& name, engine::Transform& parent,
                    const Place& place, engine::Color color);

/// A coin drawn by the game: a gold disc inside a darker rim, with a shine.
void CoinIcon(engine::World& w, engine::Transform& parent, const Place& place);

/// A line of text; `key` non-empty makes it localised (refreshed on enable).
engine::UIText* Label(engine::World& w, const std::string& name, engine::Transform& parent,
                      const Place& place, const std::string& text, float fontSize,
                      engine::Color color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                      const std::string& key = {});

/// A rounded button with a localised caption (`key`) or a fixed one (`caption`).
struct ButtonStyle {
    engine::Color fill;
    engine::Color text;
    float fontSize = 58;
    float radius = 40;
};
engine::Button* MakeButton(engine::World& w, const std::string& name, engine::Transform& parent,
                           const Place& place, const ButtonStyle& style, const std::string& key,
                           const std::string& caption = {});
/// The caption of a button made by MakeButton.
engine::UIText* Caption(engine::Button& button);

ButtonStyle MainButton();       // the one action a screen asks for
ButtonStyle SecondaryButton();  // the others

}  // namespace scenes::ui
