#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/math/vector3.h"

namespace engine {

class Container;
class Input;
class TweenManager;

/// Owns every object and runs the frame. One world is current at a time; it becomes current
/// when constructed.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // Objects -------------------------------------------------------------------------------
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// Deferred to the end of the frame; children go with their parent.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    /// Keeps a root object (and its tree) across scene loads.
    void DontDestroyOnLoad(GameObject* object);

    /// The first live component of type T, in object creation order (then component order).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const TypedEntry& e : Typed(typeid(T), &CastTo<T>).entries) {
            if (Listed(e, includeInactive)) return static_cast<T*>(e.cast);
        }
        return nullptr;
    }
    /// Every live component of type T, in the same order. Answered from a per-type list the
    /// world keeps up to date as components come and go, so it costs the matches, not the
    /// whole world.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const TypedEntry& e : Typed(typeid(T), &CastTo<T>).entries) {
            if (Listed(e, includeInactive)) out.push_back(static_cast<T*>(e.cast));
        }
        return out;
    }
    GameObject* Find(const std::string& name) const;
    std::vector<GameObject*> RootObjects() const;
    std::size_t ObjectCount() const { return objects_.size(); }

    /// While building, new components wait to wake until the outermost EndBuild, so that a
    /// factory can wire their fields first (as a scene editor would have).
    void BeginBuild();
    void EndBuild();

    // Templates and scenes ------------------------------------------------------------------
    void RegisterTemplate(const std::string& name, std::function<GameObject*(World&)> factory);
    Template GetTemplate(const std::string& name) const;
    bool HasTemplate(const std::string& name) const { return templates_.count(name) != 0; }
    GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& t, Vector3 position, float rotation,
                            Transform* parent = nullptr);
    GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);

    void RegisterScene(const std::string& name, std::function<void(World&)> builder);
    bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    /// Inside a frame the load happens at its end; outside one, at once.
    void LoadScene(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene_; }
    bool SceneLoadPending() const { return !pendingScene_.empty(); }

    // Frame ---------------------------------------------------------------------------------
    /// One frame of `frameSeconds` real time, in the fixed order; `draw` runs in its slot.
    void Step(float frameSeconds, const std::function<void()>& draw = {});
    bool InFrame() const { return inFrame_; }
    /// Asks the application to end after the current frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    /// The world is being destroyed: components get OnDisable/OnDestroy, no other callbacks.
    bool IsTearingDown() const { return tearingDown_; }

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RoutineScheduler& Routines() { return *routines_; }
    TweenManager& Tweens() { return *tweens_; }
    Input& input() { return *input_; }

    /// Services injected into components before they wake; none by default.
    void SetContainer(Container* c) { container_ = c; }
    Container* container() const { return container_; }

    /// Physics plugs in here: called once per fixed step, after FixedUpdate.
    std::function<void(float)> physicsStep;

    // Called by objects and components.
    void OnComponentAdded(Component& c);
    void OnActiveChanged(GameObject& o, bool nowActive);
    void OnEnabledChanged(Component& c);

private:
    // A component of a type asked for: its owner's creation number (the order objects_ keeps)
    // and the component as that type.
    struct TypedEntry {
        std::uint64_t objectNumber;
        Component* component;
        void* cast;
    };
    struct TypedList {
        const std::type_info* type;
        void* (*cast)(Component&);
        std::vector<TypedEntry> entries;  // by objectNumber, then component order
    };
    template <class T>
    static void* CastTo(Component& c) {
        // Through a non-const pointer: the list hands it back as T*.
        return static_cast<void*>(const_cast<std::remove_const_t<T>*>(dynamic_cast<T*>(&c)));
    }
    static bool Listed(const TypedEntry& e, bool includeInactive) {
        const Component& c = *e.component;
        const GameObject& o = *c.owner_;
        return !c.destroying_ && !o.IsDestroying() && (includeInactive || o.activeInHierarchy());
    }
    const TypedList& Typed(const std::type_info& type, void* (*cast)(Component&)) const;
    // Which lists a component's own class belongs to, worked out once per class and list
    // (a cast succeeds or fails by the class alone).
    const std::vector<std::int8_t>& MatchesOf(Component& c) const;
    void IndexComponent(Component& c);
    void UnindexDestroyed();

    /// Started, enabled, alive and on an active object: isActiveAndEnabled, inlined for the
    /// frame's loops.
    static bool Runs(const Component& c);
    void Wake(Component& c);
    void MarkDestroying(GameObject& o);
    void ProcessDestroyed();
    void FinalizeComponent(Component& c);
    void UnloadScene();
    void DoLoadScene(const std::string& name);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::uint64_t objectsMade_ = 0;
    std::unordered_map<const GameObject*, std::uint64_t> objectNumbers_;
    mutable std::vector<std::unique_ptr<TypedList>> typed_;
    // By the class's type_info object (a class seen through two objects only costs a second
    // entry).
    mutable std::unordered_map<const std::type_info*, std::vector<std::int8_t>> matches_;
    std::vector<Component*> components_;
    // The components whose class overrides each phase, in creation order (a subsequence of
    // components_), so that a frame visits only those that work.
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startingNow_;  // pendingStart_ of the frame, storage kept
    bool startsMayChange_ = true;          // a waiting component may be able to start now
    std::vector<Component*> pendingWake_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::map<std::string, std::function<GameObject*(World&)>> templates_;
    std::map<std::string, std::function<void(World&)>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    TimeState time_;
    double fixedAccumulator_ = 0;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Input> input_;
    Container* container_ = nullptr;
    int buildDepth_ = 0;
    bool inFrame_ = false;
    bool tearingDown_ = false;
    bool quitRequested_ = false;
    World* previous_ = nullptr;
};

}  // namespace engine
