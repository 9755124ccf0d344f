#pragma once

namespace engine {
class GameObject;
class SpriteRenderer;
class World;
}  // namespace engine

namespace scenes {

struct GameUi;

/// The skins of a level scene: the ball and gun skins with what is owned and worn, the skin
/// on every ball and on the launcher, the skins window (opened from the start screen) with its
/// tabs, pages and random purchase, and the availability badges. Call it once the economy, the
/// shooting rig and the game flow are built (it uses the coin store, the launcher and the back
/// key).
void WireSkins(engine::World& world, GameUi& ui);

/// Puts the worn ball skin on a ball the scene's templates build: `body` takes the skin's
/// Background, `front` (made right after the body) its Foreground.
void AttachBallForm(engine::GameObject& ball, engine::SpriteRenderer* body,
                    engine::SpriteRenderer* front);

}  // namespace scenes
