/*
 * Subscribes to an INotifyGetter at Awake and turns its two booleans, overall and per page, into
 * four scene events. The subscriptions are dropped in OnDestroy, since their callbacks capture
 * this.
 */
#include "game/skins/notification.h"

#include "game/economy/interface_tools.h"
#include "game/skins/i_notify_getter.h"

namespace game {

INotifyGetter* Notification::Getter() const {
    return InterfaceTools::GetInteface<INotifyGetter>(notifyInfo);
}

void Notification::Awake() {
    INotifyGetter* getter = Getter();
    if (!getter) return;
    any_ = getter->AddNotifyObject([this](bool available) {
        if (available) {
            onSmthAvailable.Raise();
        } else {
            onNotAvailable.Raise();
        }
    });
    page_ = getter->AddNotifyObjectPage([this](bool available) {
        if (available) {
            onPageAvailable.Raise();
        } else {
            onPageNotAvailable.Raise();
        }
    });
    registered_ = true;
}

void Notification::OnDestroy() {
    INotifyGetter* getter = Getter();
    // The stored ids mean something only after Awake found a getter, hence the registered_ check
    // before removing them.
    if (getter && registered_) {
        getter->RemoveNotifyObject(any_);
        getter->RemoveNotifyObjectPage(page_);
    }
    registered_ = false;
}

}  // namespace game
