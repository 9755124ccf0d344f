#pragma once

namespace engine {
class World;
}  // namespace engine

namespace game {
class BallsMovementAndGenerator;
}  // namespace game

namespace scenes {

/// The level's merge presentation: the union effects on the chain's boost merge (rotating and
/// ring effects taking turns) and the "+N" pop-ups of its scoring merges, at the merge.
void WireMergeVisuals(engine::World& world, game::BallsMovementAndGenerator& chain);

}  // namespace scenes
