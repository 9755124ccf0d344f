#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "services/quorvel_ads/dispatch_queue.h"
#include "services/quorvel_ads/i_dispatcher.h"

namespace quorvel::ads {

/// A dispatcher for one show: the block creates it on its own scene object ("I Dispatcher",
/// "P Dispatcher", "R Dispatcher") and its task destroys it when done.
class MainThreadDispatcher : public engine::Component, public IDispatcher {
public:
    /// A new root object `name` carrying a dispatcher, not yet launched.
    static MainThreadDispatcher* Create(engine::World& world, const std::string& name);

    void AddTask(std::function<void()> action) override;
    void Launch() override;
    void Detach() override;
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
