#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

/// Makes the first earned item free: until the first offer is used ("FirstSkinFirstTime"),
/// the end screen shows the free button instead of the advertisement button and "no thanks".
class FirstSkin : public engine::Component {
public:
    engine::WeakRef<engine::GameObject> AdsBtn;
    engine::WeakRef<engine::GameObject> noAdsBtn;
    engine::WeakRef<engine::GameObject> noThanksText;

    /// Remembers how the scene shows the three objects.
    void Awake() override;
    /// Free layout while the first offer is unused; the scene's layout once it is used (a
    /// window shown again after the free take must not offer a second free item).
    void OnEnable() override;
    /// The first offer has been used.
    void Action();

private:
    bool sceneShows_[3] = {true, true, true};  // AdsBtn, noAdsBtn, noThanksText
};

}  // namespace game
