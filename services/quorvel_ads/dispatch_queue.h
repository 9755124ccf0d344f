#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace quorvel::ads {

/// First in, first out tasks handed from the ad networks' threads to the main loop. The lock
/// is held only to add, and to take the front; the task runs outside it.
class DispatchQueue {
public:
    /// Any thread.
    void Add(std::function<void()> task);
    /// The front task, removed; nothing when empty.
    std::optional<std::function<void()>> TakeFront();
    std::size_t Size() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
};

}  // namespace quorvel::ads
