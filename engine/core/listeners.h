#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/connection.h"
#include "engine/core/listener_owners.h"

namespace engine {

/// The subscribing side shared by SceneEvent and Notification. A listener lives until its
/// Connection is destroyed, or, in the owner forms, until one of its owners is destroyed.
/// Adding or removing while the event is raised is safe: listeners added during a raise wait
/// for the next one, listeners removed during it are skipped. Raising an empty list does
/// nothing.
template <class... Args>
class Listeners {
public:
    using Callback = std::function<void(Args...)>;

    Listeners() = default;
    Listeners(Listeners&&) noexcept = default;
    Listeners& operator=(Listeners&&) noexcept = default;
    // A copy would share or drop the subscriptions, both surprising.
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    /// Listens until the returned connection is destroyed or disconnected.
    Connection Connect(Callback callback) {
        auto slot = AddSlot(std::move(callback), std::nullopt);
        return Connection(table_, slot);
    }

    /// Listens for as long as every owner exists: the callback may use them freely.
    void Connect(ListenerOwners owners, Callback callback) {
        AddSlot(std::move(callback), std::move(owners));
    }

    /// Listens for the event's whole life: for a listener that touches no object (a counter).
    void AddListener(Callback callback) { AddSlot(std::move(callback), std::nullopt); }

    /// Calls `method` on `owner` for as long as the owner exists.
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
    void Connect(T* owner, Method method) {
        Connect(ListenerOwners(owner),
                [owner, method](Args... args) { std::invoke(method, owner, args...); });
    }

    /// Ends every subscription; their connections read as disconnected.
    void DisconnectAll() {
        if (!table_) return;
        for (auto& s : table_->slots)
            s->connected = false;
        table_->Purge();
    }

    /// Listeners that would be called now.
    std::size_t ListenerCount() const {
        if (!table_) return 0;
        std::size_t n = 0;
        for (auto& s : table_->slots)
            n += s->Live() ? 1 : 0;
        return n;
    }

protected:
    struct Slot : detail::ListenerSlot {
        Slot(std::uint64_t slotId, Callback cb) : ListenerSlot(slotId), callback(std::move(cb)) {}
        Callback callback;
    };

    ~Listeners() = default;

    std::shared_ptr<Slot> AddSlot(Callback callback, std::optional<ListenerOwners> owners) {
        if (!table_) {
            table_ = std::make_shared<detail::ListenerTable>();
        } else {
            table_->Purge();  // owners gone since the last raise
        }
        auto slot = std::make_shared<Slot>(table_->nextId++, std::move(callback));
        slot->owners = std::move(owners);
        if (!slot->callback) slot->connected = false;
        table_->slots.push_back(slot);
        return slot;
    }

    /// Ends the subscription with this id (from AddSlot).
    void DisconnectId(std::uint64_t id) {
        if (!table_) return;
        for (auto& s : table_->slots) {
            if (s->id == id) s->connected = false;
        }
        table_->Purge();
    }

    void RaiseAll(Args... args) const {
        // Held: a listener may destroy the event, or disconnect itself, while it runs.
        std::shared_ptr<detail::ListenerTable> table = table_;
        if (!table || table->slots.empty()) return;
        struct Walk {
            detail::ListenerTable& t;
            explicit Walk(detail::ListenerTable& table) : t(table) { ++t.raising; }
            ~Walk() {
                --t.raising;
                t.Purge();
            }
        } walk(*table);
        // No slot is freed while a raise walks the list (the purge waits for it), so plain
        // pointers do; the vector itself may grow under us, hence the index.
        const std::size_t n = table->slots.size();
        for (std::size_t i = 0; i < n; ++i) {
            auto* slot = static_cast<Slot*>(table->slots[i].get());
            if (slot->Live()) slot->callback(args...);
        }
    }

private:
    std::shared_ptr<detail::ListenerTable> table_;
};

}  // namespace engine
