#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"

namespace game {

class Boost;

/// Maps boost kinds to the scene's boosts and runs at most one of them at a time. Merged boost
/// balls announce their kind through `BoostCall`; balls ask `onGetDuration` what to show.
class BoostsAdapter : public engine::Component {
public:
    /// Which boost serves a kind.
    struct BoostInfo {
        std::int32_t Index = 0;  // the boost kind (-2, 0, -1 or 1)
        engine::WeakRef<game::Boost> Boost;
    };
    /// Seconds a kind's boost acts.
    using OnGetDuration = std::function<float(std::int32_t)>;

    /// Raised with the boost kind (-2, -1 or 0) after a merge that held such a ball.
    static engine::Notification<std::int32_t> BoostCall;
    /// The running adapter's GetDurationByBoostIndex; empty without an adapter.
    static OnGetDuration onGetDuration;
    /// onGetDuration(kind), or 0 while no adapter answers.
    static float DurationOf(std::int32_t kind);

    std::vector<BoostInfo> boosts;
    bool someBoostActive = false;

    /// The duration of the first boost serving `index`; 0 when none does.
    float GetDurationByBoostIndex(std::int32_t index) const;

    void Start() override;
    void OnDestroy() override;

private:
    void CallBoost(std::int32_t index);
    const BoostInfo* Find(std::int32_t index) const;

    engine::ListenerId callListener_ = 0;
    bool subscribed_ = false;
};

}  // namespace game
