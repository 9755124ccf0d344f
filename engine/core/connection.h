#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/listener_owners.h"

namespace engine {

namespace detail {

/// One subscription, shared by its list (which owns it) and its connection (which watches it).
struct ListenerSlot {
    explicit ListenerSlot(std::uint64_t slotId) : id(slotId) {}
    virtual ~ListenerSlot() = default;

    /// Connected, and every owner it was bound to still exists.
    bool Live() const { return connected && (!owners || owners->Alive()); }

    std::uint64_t id;
    bool connected = true;
    std::optional<ListenerOwners> owners;
};

/// The subscriptions of one event. Held through a shared pointer so that a raise in progress
/// and the connections can outlive the event itself.
struct ListenerTable {
    /// Drops disconnected slots and those whose owner has gone, unless a raise is walking
    /// the list (it drops them when it ends).
    void Purge();

    std::vector<std::shared_ptr<ListenerSlot>> slots;
    std::uint64_t nextId = 1;
    int raising = 0;
};

}  // namespace detail

/// A subscription to a SceneEvent or a Notification that ends when this is destroyed (or
/// Disconnect is called). Movable, not copyable; safe to outlive the event.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::ListenerTable> table, std::weak_ptr<detail::ListenerSlot> slot)
        : table_(std::move(table)), slot_(std::move(slot)) {}
    Connection(Connection&& other) noexcept = default;
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            table_ = std::move(other.table_);
            slot_ = std::move(other.slot_);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    /// Ends the subscription now; a raise in progress skips the listener from here on.
    void Disconnect();
    /// Will the listener still be called (the event exists and its owners too)?
    bool Connected() const;

private:
    std::weak_ptr<detail::ListenerTable> table_;
    std::weak_ptr<detail::ListenerSlot> slot_;
};

}  // namespace engine
