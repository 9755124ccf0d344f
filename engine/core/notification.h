#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/listeners.h"

namespace engine {

/// Id of a listener added with the older Notification::Add.
using ListenerId = std::uint64_t;

/// A class-wide list of callbacks. Components subscribe when they start, through a
/// Connection they keep or bound to themselves (Connect(this, ...)), and so are removed when
/// they are destroyed.
template <class... Args>
class Notification : public Listeners<Args...> {
public:
    using Callback = typename Listeners<Args...>::Callback;

    void Raise(Args... args) const { this->RaiseAll(std::move(args)...); }

    /// Older names, kept for callers not yet moved: Add/Remove by id (prefer Connect), Clear
    /// is DisconnectAll, Count is ListenerCount.
    ListenerId Add(Callback cb) { return this->AddSlot(std::move(cb), std::nullopt)->id; }
    void Remove(ListenerId id) { this->DisconnectId(id); }
    void Clear() { this->DisconnectAll(); }
    std::size_t Count() const { return this->ListenerCount(); }
};

/// Older form of a Connection to a notification, kept for callers not yet moved.
template <class... Args>
class ScopedListener {
public:
    ScopedListener() = default;
    ScopedListener(Notification<Args...>& n, typename Notification<Args...>::Callback cb)
        : connection_(n.Connect(std::move(cb))) {}
    void Reset() { connection_.Disconnect(); }

private:
    Connection connection_;
};

}  // namespace engine
