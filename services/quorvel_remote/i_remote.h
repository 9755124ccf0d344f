#pragma once

#include <functional>
#include <string>

#include "engine/core/connection.h"
#include "services/quorvel_ads/placement_type.h"
#include "services/quorvel_remote/i_service.h"
#include "services/quorvel_remote/task.h"

namespace quorvel::remote {

/// Remote configuration as the game calls it: the placement variant and the privacy text.
class IRemote : public IService {
public:
    /// Starts one fetch-and-activate cycle. Completion is told through OnFetch, not through
    /// the returned task.
    virtual Task Initialize() = 0;
    /// Evaluates the remote value anew on every call.
    virtual ads::PlacementType GetPlacementType() const = 0;
    virtual std::string GetPrivacyText() const = 0;
    /// Raised at the end of every cycle, also when the fetch failed. Listens until the
    /// returned connection ends or is passed to the remove; an empty connection means nothing
    /// was added.
    virtual engine::Connection AddOnFetch(std::function<void()> callback) = 0;
    virtual void RemoveOnFetch(engine::Connection& connection) = 0;
    virtual bool ShouldEnableFeatureTest() const = 0;
    virtual bool ShouldEnableFeatureTest2() const = 0;
};

}  // namespace quorvel::remote
