#pragma once

#include <functional>

namespace quorvel::ads {

/// Runs tasks handed over from any thread on the main loop, one per frame, in order.
class IDispatcher {
public:
    virtual ~IDispatcher() = default;

    /// Any thread.
    virtual void AddTask(std::function<void()> action) = 0;
    /// Starts the loop: from the next frame on, one queued task per frame.
    virtual void Launch() = 0;
    /// Stops the loop and destroys the dispatcher's scene object; queued tasks are dropped.
    virtual void Detach() = 0;
};

}  // namespace quorvel::ads
