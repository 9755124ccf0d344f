#include "engine/core/connection.h"

#include <utility>

namespace engine {

namespace detail {

void ListenerTable::Purge() {
    if (raising > 0) return;
    std::vector<std::shared_ptr<ListenerSlot>> kept;
    std::vector<std::shared_ptr<ListenerSlot>> dropped;
    kept.reserve(slots.size());
    for (auto& s : slots)
        (s->Live() ? kept : dropped).push_back(std::move(s));
    slots = std::move(kept);
    // The dropped callbacks die only now, with the list whole again: their captures may
    // hold connections to this very list.
    dropped.clear();
}

}  // namespace detail

void Connection::Disconnect() {
    std::shared_ptr<detail::ListenerSlot> slot = slot_.lock();
    std::shared_ptr<detail::ListenerTable> table = table_.lock();
    slot_.reset();
    table_.reset();
    if (!slot) return;
    slot->connected = false;
    if (table) table->Purge();
}

bool Connection::Connected() const {
    auto slot = slot_.lock();
    return slot && !table_.expired() && slot->Live();
}

}  // namespace engine
