#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/chain/sprite_pair.h"

namespace game {

/// Remembers the current ball skin for balls that start from now on; one per scene. The skin
/// owner's scene event feeds SetPair.
class BallFormManager : public engine::Component {
public:
    /// The manager of the running scene; set when one wakes, the last one wins.
    static engine::WeakRef<BallFormManager> instance;

    /// The skin applied to new balls; empty sprites until a pair is set.
    SpritePair pair;

    void SetPair(const SpritePair& value) { pair = value; }
    const SpritePair& GetPair() const { return pair; }
    /// Puts the current pair on every ball of the scene that has already started too (a skin
    /// chosen while balls wait in the queues and the launcher).
    void ApplyToAll();

    void Awake() override;
};

}  // namespace game
