#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// An event whose listeners the scene wiring sets; the raiser does not know them.
template <class... Args>
class SceneEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        // Copy: a listener may rewire the event while it runs.
        auto copy = listeners_;
        for (auto& l : copy) {
            if (l) l(args...);
        }
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
