#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string n)
    : name(std::move(n)), world_(world), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    world_.OnComponentAdded(*raw);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* p = transform_.Parent();
    bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        world_.OnActiveChanged(*this, now);
    }
    // By index, without a copy (this runs on every SetActive). Lifecycle calls may re-parent
    // children: removals keep the order of the rest and additions go at the end, so finding
    // this child again resumes the walk; if it left, start over (a refresh changes nothing twice).
    const std::vector<Transform*>& children = transform_.Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Transform* child = children[i];
        child->gameObject().RefreshActiveInHierarchy();
        if (i < children.size() && children[i] == child) continue;
        auto at = std::find(children.begin(), children.end(), child);
        // Start over: the loop's ++ takes size_t(-1) to 0.
        i = at == children.end() ? static_cast<std::size_t>(-1)
                                 : static_cast<std::size_t>(at - children.begin());
    }
}

}  // namespace engine
