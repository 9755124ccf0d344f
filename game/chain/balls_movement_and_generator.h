#pragma once

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"

namespace game {

/// The chain owner: keeps the balls on the chain path, spawns at its start and moves them.
class BallsMovementAndGenerator : public engine::Component {
public:
    /// The chain owner of the running level; set when it wakes.
    static engine::WeakRef<BallsMovementAndGenerator> instance;

    /// Raised after every spawn; the start hole subscribes.
    engine::Notification<> onBallSpawned;
    /// The current chain owner's spawn list, or none without a chain owner.
    static engine::Notification<>* OnBallSpawned();

    void Awake() override;
};

}  // namespace game
