#pragma once

#include <atomic>
#include <memory>

namespace quorvel::remote {

/// A handle on work that finishes later. Copies share one state: the producer keeps a copy
/// and marks it completed, callers may poll theirs. Nobody in the game waits on it.
class Task {
public:
    /// A pending task.
    Task() : done_(std::make_shared<std::atomic<bool>>(false)) {}

    static Task Completed() {
        Task t;
        t.MarkCompleted();
        return t;
    }

    bool IsCompleted() const { return done_->load(); }
    void MarkCompleted() { done_->store(true); }

private:
    std::shared_ptr<std::atomic<bool>> done_;
};

}  // namespace quorvel::remote
