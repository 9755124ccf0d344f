#pragma once

#include <utility>

#include "engine/core/listeners.h"

namespace engine {

/// An event whose listeners the scene wiring sets; the raiser does not know them. Wiring binds
/// each listener to the objects it touches (Connect(owner, ...)) so that a destroyed
/// component is never called.
template <class... Args>
class SceneEvent : public Listeners<Args...> {
public:
    using Listener = typename Listeners<Args...>::Callback;

    void Raise(Args... args) const { this->RaiseAll(std::move(args)...); }

    /// Older names, kept for callers not yet moved: Invoke is Raise, RemoveAllListeners is
    /// DisconnectAll.
    void Invoke(Args... args) const { this->RaiseAll(std::move(args)...); }
    void RemoveAllListeners() { this->DisconnectAll(); }
};

}  // namespace engine
