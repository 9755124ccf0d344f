#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/template.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Transform;
class UIText;
class World;
}  // namespace engine

namespace scenes {

struct GameUi;

/// The skins window and its button on the start screen, laid out at the 1080 × 1920 canvas:
/// a tab per kind (balls on pages with arrows and swipe, guns on one page), the balance, the
/// random purchase with its price, and the cells' templates. The window starts hidden.
struct SkinsUi {
    engine::Button* openButton = nullptr;  // on the start screen
    engine::GameObject* openBadge = nullptr;

    engine::GameObject* root = nullptr;  // the window's object
    engine::CanvasGroup* background = nullptr;
    engine::RectTransform* main = nullptr;
    engine::UIText* balance = nullptr;
    engine::Button* closeButton = nullptr;

    /// One tab: its button, badge and page.
    struct Tab {
        engine::Button* button = nullptr;
        engine::Image* face = nullptr;
        engine::UIText* caption = nullptr;
        engine::GameObject* badge = nullptr;
        engine::GameObject* panel = nullptr;     // shown while the tab is
        std::vector<engine::GameObject*> pages;  // cell containers, one per page
        engine::Template cellTemplate;
    };
    Tab balls;
    Tab guns;

    engine::ScrollRect* ballScroll = nullptr;  // the balls' pages
    engine::Button* leftArrow = nullptr;
    engine::Button* rightArrow = nullptr;
    std::vector<engine::Image*> pageDots;

    engine::Button* buyButton = nullptr;
    engine::UIText* cost = nullptr;
    engine::GameObject* selectionFrame = nullptr;
};

/// Lays the window out over the screens `ui` built, with `ballPages` pages of balls.
SkinsUi BuildSkinsUi(engine::World& world, GameUi& ui, int ballPages);

/// Tab looks: the shown tab in the accent colour.
void ShowTabLook(SkinsUi::Tab& tab, bool shown);

}  // namespace scenes
