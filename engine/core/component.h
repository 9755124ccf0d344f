#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/component_kind.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Container;

/// Behaviour attached to a game object. The world calls the lifecycle in the fixed frame
/// order: Awake and OnEnable when it becomes live, Start before its first Update, then
/// FixedUpdate, Update and LateUpdate each frame, OnDisable and OnDestroy at the end.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }

    /// Runs the routine at once up to its first wait, then from the frame loop.
    /// It stops when this component is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Services reach components here; implementations call their own Construct(...).
    virtual void InjectFrom(Container&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    /// The per-frame calls a component class overrides; the world visits a component in a
    /// phase only when its class asks for it.
    enum Phase : std::uint8_t { kFixedUpdatePhase = 1, kUpdatePhase = 2, kLateUpdatePhase = 4 };
    template <class T>
    static constexpr std::uint8_t PhasesOf();

    /// The kind bits of this component's class (engine/core/component_kind.h); 0 for most.
    std::uint32_t kinds() const { return kinds_; }
    /// Does T carry its own kind bit, so that a bit test finds its instances?
    template <class T>
    static constexpr bool HasOwnKind() {
        if constexpr (requires { typename T::KindClass; }) {
            return std::is_same_v<typename T::KindClass, T>;
        } else {
            return false;
        }
    }

protected:
    /// A class with a kind bit marks it in its constructor.
    void MarkKind(std::uint32_t bit) { kinds_ |= bit; }

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
    std::uint32_t kinds_ = 0;
    std::uint8_t phases_ = kFixedUpdatePhase | kUpdatePhase | kLateUpdatePhase;
};

namespace detail {
// Member pointers name the class that declares the function: Component's own means no class
// on the way down overrides it. Anything unclear (private or overloaded) counts as overridden.
#define ENGINE_OVERRIDES_PHASE(Fn)                                           \
    template <class T>                                                       \
    constexpr bool Overrides##Fn() {                                         \
        if constexpr (requires { &T::Fn; })                                  \
            return !std::is_same_v<decltype(&T::Fn), void (Component::*)()>; \
        else                                                                 \
            return true;                                                     \
    }
ENGINE_OVERRIDES_PHASE(FixedUpdate)
ENGINE_OVERRIDES_PHASE(Update)
ENGINE_OVERRIDES_PHASE(LateUpdate)
#undef ENGINE_OVERRIDES_PHASE
}  // namespace detail

template <class T>
constexpr std::uint8_t Component::PhasesOf() {
    return static_cast<std::uint8_t>((detail::OverridesFixedUpdate<T>() ? kFixedUpdatePhase : 0) |
                                     (detail::OverridesUpdate<T>() ? kUpdatePhase : 0) |
                                     (detail::OverridesLateUpdate<T>() ? kLateUpdatePhase : 0));
}

}  // namespace engine
