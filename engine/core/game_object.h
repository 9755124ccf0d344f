/*
 * Holds a scene object's components and answers typed lookups over them. AddComponent builds a
 * component, records which per-frame phases its class overrides and passes it to Attach, which
 * takes ownership, sets the owner and tells the world. The typed lookups return raw pointers still
 * owned here and skip components being destroyed; the InChildren forms repeat them down the
 * transform tree, parent before children.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class World;

/// A scene object: name, active flag, layer, transform and components. Owned by the world.
class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    std::string name;
    int layer = 0;  // physics and drawing layer index

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    /// Destroy was requested; the object goes at the end of the frame.
    bool IsDestroying() const { return destroying_; }
    bool persistent() const { return persistent_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        // Set before Attach, which reports the component to the world, so the world sees the final
        // mask. A class overriding just Update and LateUpdate gets 2 | 4 = 6.
        c->phases_ = Component::PhasesOf<T>();
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        // Only a class that declares its own bit takes this path. A subclass merely inherits the
        // bit, which its siblings carry too, so looking one up needs the dynamic_cast below.
        if constexpr (Component::HasOwnKind<T>()) {
            for (auto& c : components_) {
                if ((c->kinds_ & T::kKind) && !c->destroying_) return static_cast<T*>(c.get());
            }
            return nullptr;
        }
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents<T>(out);
        return out;
    }

    /// GetComponents into an existing list.
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (auto& c : components_) {
            if constexpr (Component::HasOwnKind<T>()) {
                if ((c->kinds_ & T::kKind) && !c->destroying_)
                    out.push_back(static_cast<T*>(c.get()));
            } else if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) {
                out.push_back(t);
            }
        }
    }

    /// Depth first, this object included; inactive children only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        // Checked at each level of the recursion, so an inactive object hides its whole subtree,
        // and calling this on an inactive object gives null.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.Children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return;
        // Appends without clearing, so one list can gather results from several roots.
        AppendComponents<T>(out);
        for (Transform* child : transform_.Children()) {
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
        }
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged();
    void RefreshActiveInHierarchy();

    World& world_;
    // Declared before components_ and so destroyed after them: a component's destructor can still
    // reach the transform.
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // Cached result of activeSelf_ and the parent's own cached value, kept by
    // RefreshActiveInHierarchy. With the parent off, a child whose activeSelf_ is true still has
    // false here.
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool persistent_ = false;
};

}  // namespace engine
