/*
 * Start gathers the stores and subscribes to them, the subscriptions feed Memorize, and
 * ReturnBackState walks the gathered stores and looks up their records. Reports that arrive
 * outside a span are dropped by isMemorize.
 */
#include "game/economy/farm_excluder.h"

#include "engine/core/game_object.h"

namespace game {

void FarmExcluder::Start() {
    exs.clear();
    alive_.clear();
    engine::GameObject* holder = farmExcluders.Get();
    if (!holder) return;
    engine::WeakRef<FarmExcluder> self(this);
    for (IFarmExcluder* ex : holder->GetComponents<IFarmExcluder>()) {
        exs.push_back(ex);
        alive_.emplace_back(dynamic_cast<engine::Component*>(ex));
        // The stores keep this callback, so it holds a weak reference: a report after this
        // component is gone does nothing.
        ex->MemorizeListener([self](std::int32_t value, IFarmExcluder* source) {
            if (FarmExcluder* f = self.Get()) f->Memorize(value, source);
        });
    }
}

void FarmExcluder::StartMemorize() {
    memory.clear();
    isMemorize = true;
}

void FarmExcluder::Memorize(std::int32_t value, IFarmExcluder* source) {
    if (!isMemorize) return;
    // try_emplace keeps an existing entry: reports of 10 and then 15 leave 10.
    memory.try_emplace(source, value);
}

void FarmExcluder::ReturnBackState() {
    for (std::size_t i = 0; i < exs.size(); ++i) {
        if (!alive_[i]) continue;  // a store destroyed since start
        auto it = memory.find(exs[i]);
        if (it != memory.end()) exs[i]->Return(it->second);
    }
    isMemorize = false;
}

}  // namespace game
