#pragma once

namespace engine {
class World;
}
namespace game {
class BoostsTutorial;
class BoostsTutorialVisual;
class CustomTutorial;
class Window;
}  // namespace game

namespace scenes {

struct GameUi;

/// What WireTutorials made (the frame tutorial only on its level).
struct TutorialWiring {
    game::CustomTutorial* tutorial = nullptr;
    game::BoostsTutorial* boosts = nullptr;
    game::BoostsTutorialVisual* boostsVisual = nullptr;
    game::Window* boostsWindow = nullptr;
};

/// Tap names of the tutorials' cards.
inline constexpr const char* kTutorialButton = "Tutorial Button";  // a frame card: anywhere
inline constexpr const char* kGotItButton = "Got It Button";       // the boost window

/// The tutorials of a level scene: on the first level, the frames that teach a merge, the
/// goals and the end hole (once per install); on every level, the window that explains a
/// kind of boost ball the first time one comes onto the field. Call it after the game flow
/// is wired (it uses its window animations and the shooter).
TutorialWiring WireTutorials(engine::World& world, GameUi& ui);

}  // namespace scenes
