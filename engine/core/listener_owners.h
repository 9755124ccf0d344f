#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

/// The objects a listener belongs to: it is skipped, and dropped, once any of them has been
/// destroyed. Scene wiring names every object its callback touches.
class ListenerOwners {
public:
    ListenerOwners(const Object* owner) { Add(owner); }   // NOLINT: reads like a pointer
    ListenerOwners(const Object& owner) { Add(&owner); }  // NOLINT
    ListenerOwners(std::initializer_list<const Object*> owners) {
        for (const Object* o : owners)
            Add(o);
    }

    /// Every owner still exists (a null owner never did).
    bool Alive() const {
        for (const auto& t : tokens_) {
            if (!t || !t->alive) return false;
        }
        return true;
    }

private:
    void Add(const Object* o) { tokens_.push_back(o ? o->Token() : nullptr); }

    std::vector<std::shared_ptr<const LifeToken>> tokens_;
};

}  // namespace engine
