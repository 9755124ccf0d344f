#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace game {

/// The rule for single scene objects. The first live object of the concrete type `T`
/// registers itself as `Instance()` and survives scene loads. A later one destroys its whole
/// scene object as it wakes, before its first frame, and the registration stays as it was.
/// Subclasses extend the wake step through OnSingletonAwake, which only the registered
/// object runs.
template <class T>
class Singleton : public engine::Component {
public:
    /// The registered live instance, or null when there is none.
    static T* Instance() { return instance_.Get(); }

    void Awake() final {
        engine::GameObject& object = gameObject();
        if (T* live = instance_.Get(); live && live != this) {
            // Deactivated too: the destroy is deferred to the end of a frame, and nothing on
            // the copy may start or update before it (a second start-up sequence, say).
            object.SetActive(false);
            object.world().Destroy(&object);
            return;
        }
        instance_.Reset(static_cast<T*>(this));
        object.world().DontDestroyOnLoad(&object);
        OnSingletonAwake();
    }

protected:
    /// The rest of the wake step of the registered object.
    virtual void OnSingletonAwake() {}

private:
    inline static engine::WeakRef<T> instance_;
};

}  // namespace game
