#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"

namespace engine {
class GameObject;
}

namespace game {

class BallsMovementAndGenerator;
class GameManager;
class LevelTarget;
class PlayerConnectionWindow;
class ReviveWindow;

/// What happens when the chain gets through (it reaches the hole, or outgrows its path): the
/// revive window is offered once, and its outcome either restores the chain and counts play
/// back in, or ends the session as lost. Play is held under kHoldName from the moment the chain
/// got through until a revive or a loss takes over.
class ChainEndHandler : public engine::Component {
public:
    static constexpr const char* kHoldName = "Chain End";

    engine::WeakRef<LevelTarget> level;
    engine::WeakRef<GameManager> manager;
    engine::WeakRef<BallsMovementAndGenerator> chain;
    engine::WeakRef<ReviveWindow> revive;
    engine::WeakRef<PlayerConnectionWindow> connection;
    /// The session is lost: the scene shows the end window.
    engine::SceneEvent<> onLost;

    /// An end condition fired. Ignored once the level is won or lost, or while the offer is up.
    void OnChainGotThrough();
    /// The revive reward was earned: shorten the chain, resume the session, count play in.
    /// Ignored unless the offer is open.
    void Revive();
    /// The offer ended without a revive (declined, ran out, or no advertisement).
    void Lose();

    void OnDestroy() override;
};

}  // namespace game
