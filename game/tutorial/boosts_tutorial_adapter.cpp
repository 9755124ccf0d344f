/*
 * Connects to the class-wide boost notification and passes each ball to the handler slots in
 * order. Start filters the slots once; Appear still checks each one, because the references are
 * weak and a component can go in between.
 */
#include "game/tutorial/boosts_tutorial_adapter.h"

#include <algorithm>

#include "game/boosts/boosts_extra_parameters.h"
#include "game/economy/interface_tools.h"
#include "game/tutorial/i_appear_ball_handler.h"

namespace game {

// The boost parameters raise their own class-wide notification; this is the same list.
engine::Notification<BoostsExtraParameters*>& BoostsTutorialAdapter::onAppearBall =
    BoostsExtraParameters::OnBoostAppear;

void BoostsTutorialAdapter::Start() {
    std::erase_if(handlers, [](engine::WeakRef<engine::Component>& slot) {
        return !InterfaceTools::KeepIfInteface<IAppearBallHandler>(slot);
    });
    listening_ = onAppearBall.Connect([this](BoostsExtraParameters* ball) { Appear(ball); });
}

void BoostsTutorialAdapter::OnDestroy() {
    // The connected lambda captures a bare this, so the connection must not outlast the component.
    listening_.Disconnect();
}

void BoostsTutorialAdapter::Appear(BoostsExtraParameters* ball) {
    for (const engine::WeakRef<engine::Component>& slot : handlers) {
        if (auto* handler = InterfaceTools::GetInteface<IAppearBallHandler>(slot))
            handler->BallAppearOnField(ball);
    }
}

}  // namespace game
