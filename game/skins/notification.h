#pragma once

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"

namespace game {

class INotifyGetter;

/// An availability badge: it hears whether something can be bought (anywhere, and on the
/// page shown) and raises the matching event, which the scene connects to the badge's look.
class Notification : public engine::Component {
public:
    /// Slot of what it listens to (INotifyGetter).
    engine::WeakRef<engine::Component> notifyInfo;
    engine::SceneEvent<> onSmthAvailable;
    engine::SceneEvent<> onNotAvailable;
    engine::SceneEvent<> onPageAvailable;
    engine::SceneEvent<> onPageNotAvailable;

    void Awake() override;
    void OnDestroy() override;

private:
    INotifyGetter* Getter() const;
    engine::ListenerId any_ = 0;
    engine::ListenerId page_ = 0;
    bool registered_ = false;
};

}  // namespace game
