/*
 * Guards a deque with one mutex; tasks join at the back and are moved out singly from the front.
 */
#include "services/quorvel_ads/dispatch_queue.h"

namespace quorvel::ads {

void DispatchQueue::Add(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

std::optional<std::function<void()>> DispatchQueue::TakeFront() {
    std::lock_guard lock(mutex_);
    if (tasks_.empty()) return std::nullopt;
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    return task;
}

std::size_t DispatchQueue::Size() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

void DispatchQueue::Clear() {
    // Swapped out so the tasks are destroyed after the lock is released; a captured object's
    // destructor may then use the queue.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(tasks_);
    }
}

}  // namespace quorvel::ads
