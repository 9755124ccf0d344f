#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/scene_event.h"

namespace quorvel::ads {
class IAdsService;
}

namespace game {

/// Asks the advertising service for the "revive" reward and tells the scene how it went.
class AdsHelper : public engine::Component {
public:
    /// The reward was earned: the scene revives the level.
    engine::SceneEvent<> onReviveCallback;
    /// No advertisement could be shown.
    engine::SceneEvent<> onSkipReviveCallback;

    void Construct(std::shared_ptr<quorvel::ads::IAdsService> adsService);
    void InjectFrom(engine::Container& c) override;

    /// Shows the rewarded advertisement under the placement "revive".
    void ShowReviveReward();

private:
    std::shared_ptr<quorvel::ads::IAdsService> _adsService;
};

}  // namespace game
