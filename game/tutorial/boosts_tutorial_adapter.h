#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"

namespace game {

class BoostsExtraParameters;

/// Hands every boost ball that appears on the field to its handlers (IAppearBallHandler).
class BoostsTutorialAdapter : public engine::Component {
public:
    /// Raised by a ball's boost parameters when it becomes a boost outside the queues.
    static engine::Notification<BoostsExtraParameters*>& onAppearBall;

    /// Component slots; those without the handler interface are dropped at start.
    std::vector<engine::WeakRef<engine::Component>> handlers;

    void Start() override;
    void OnDestroy() override;

private:
    void Appear(BoostsExtraParameters* ball);

    engine::Connection listening_;
};

}  // namespace game
