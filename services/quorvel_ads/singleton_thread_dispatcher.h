#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "services/quorvel_ads/ads_singleton.h"
#include "services/quorvel_ads/dispatch_queue.h"

namespace quorvel::ads {

/// The banner's revenue dispatcher: one live object ("Banner Paid Dispatcher") that survives
/// scene loads; a second one made while it lives destroys itself as it wakes. Offers the
/// dispatcher operations.
class SingletonThreadDispatcher : public Singleton<SingletonThreadDispatcher> {
public:
    static constexpr const char* kObjectName = "Banner Paid Dispatcher";

    /// A new root object carrying a dispatcher, not yet launched.
    static SingletonThreadDispatcher* Create(engine::World& world);

    /// Any thread.
    void AddTask(std::function<void()> action);
    void Launch();
    void Detach();
    std::size_t Queued() const { return queue_->Size(); }
    /// The queue itself, for a network thread to add to after this object may have gone.
    std::shared_ptr<DispatchQueue> Queue() const { return queue_; }

    void OnDestroy() override;

private:
    engine::Routine Loop();

    std::shared_ptr<DispatchQueue> queue_ = std::make_shared<DispatchQueue>();
    engine::RoutineHandle loop_{};
    bool running_ = false;
};

}  // namespace quorvel::ads
