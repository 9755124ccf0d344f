#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/economy/i_farm_excluder.h"

namespace engine {
class GameObject;
}

namespace game {

/// Undoes the gains made during a marked span: the stores report their value before each gain
/// while memorising, and ReturnBackState puts the first reported value back.
class FarmExcluder : public engine::Component {
public:
    /// The object whose IFarmExcluder components take part.
    engine::WeakRef<engine::GameObject> farmExcluders;
    /// The value each store had before its first memorised gain.
    std::map<IFarmExcluder*, std::int32_t> memory;
    /// The stores collected at start.
    std::vector<IFarmExcluder*> exs;
    bool isMemorize = false;

    /// Collects the stores and listens to their gains.
    void Start() override;
    /// Records `value` for `source` while memorising, unless it has a record already.
    void Memorize(std::int32_t value, IFarmExcluder* source);
    /// Starts a span. The records of an earlier span are dropped: returning to them would
    /// also undo the gains made between the spans.
    void StartMemorize();
    /// Puts every recorded value back and stops memorising. The records stay until the next
    /// span starts.
    void ReturnBackState();

private:
    std::vector<engine::WeakRef<engine::Component>> alive_;  // beside `exs`, for liveness
};

}  // namespace game
