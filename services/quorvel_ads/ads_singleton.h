#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace quorvel::ads {

/// The ads package's rule for single scene objects: the first live object of the concrete
/// type `T` registers itself and survives scene loads; a later one destroys its whole scene
/// object as it wakes. The registration stays private to the rule.
template <class T>
class Singleton : public engine::Component {
public:
    void Awake() final {
        engine::GameObject& object = gameObject();
        if (T* live = instance_.Get(); live && live != this) {
            // Deactivated too, so that nothing on the copy starts before the deferred destroy.
            object.SetActive(false);
            object.world().Destroy(&object);
            return;
        }
        instance_.Reset(static_cast<T*>(this));
        object.world().DontDestroyOnLoad(&object);
    }

private:
    inline static engine::WeakRef<T> instance_;
};

}  // namespace quorvel::ads
