#pragma once

namespace engine {
class Button;
class GameObject;
class Image;
class UIText;
class World;
}  // namespace engine

namespace scenes {

struct GameUi;

/// The economy's parts of the level scene's screens, laid out: the coin counters, what a win
/// pays in the end window, and the item offer over it. Rewards and offer start hidden.
struct EconomyUi {
    /// The end window's panel height after a win, carrying the rewards under the goals; a loss
    /// keeps the panel's own height.
    static constexpr float kWonPanelHeight = 1600;

    /// A coin and the balance in a pill.
    struct Counter {
        engine::GameObject* root = nullptr;
        engine::UIText* value = nullptr;
    };
    Counter startCoins;  // top right of the start screen
    Counter endCoins;    // above the end window's panel

    /// Under the end window's goals, shown after a win.
    struct Rewards {
        engine::GameObject* root = nullptr;
        engine::UIText* coins = nullptr;  // "+20"
        engine::Button* doubleButton = nullptr;
        engine::Button* freeCoinsButton = nullptr;
        engine::UIText* freeCoinsAmount = nullptr;
        engine::UIText* percent = nullptr;  // "{0}%"
        engine::Image* itemGold = nullptr;  // the ball under the item, filled by the percent
        engine::Image* itemBack = nullptr;  // the item being earned
        engine::Image* itemFill = nullptr;  // the same, filled by the percent
        engine::Image* barFill = nullptr;   // the bar beside it
    } rewards;

    /// The earned item over the whole end window.
    struct Offer {
        engine::GameObject* root = nullptr;
        engine::Image* picture = nullptr;
        engine::GameObject* adsButton = nullptr;
        engine::GameObject* freeButton = nullptr;
        engine::GameObject* noThanks = nullptr;
        engine::Button* ads = nullptr;
        engine::Button* free = nullptr;
        engine::Button* no = nullptr;
    } offer;
};

/// Adds the economy's parts to the screens `ui` laid out.
EconomyUi BuildEconomyUi(engine::World& world, GameUi& ui);

}  // namespace scenes
