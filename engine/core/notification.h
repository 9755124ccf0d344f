#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

/// A class-wide list of callbacks. Adding or removing while it is raised is safe: callbacks
/// added during a raise wait for the next one, callbacks removed during it are skipped.
template <class... Args>
class Notification {
public:
    using Callback = std::function<void(Args...)>;

    ListenerId Add(Callback cb) {
        ListenerId id = nextId_++;
        entries_.push_back({id, std::move(cb)});
        return id;
    }

    void Remove(ListenerId id) {
        for (auto& e : entries_) {
            if (e.id == id) e.cb = nullptr;
        }
        if (depth_ == 0) Compact();
    }

    void Clear() {
        for (auto& e : entries_)
            e.cb = nullptr;
        if (depth_ == 0) entries_.clear();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& e : entries_)
            n += e.cb ? 1 : 0;
        return n;
    }

    void Raise(Args... args) {
        std::size_t n = entries_.size();
        ++depth_;
        for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
            // Copy: the callback may remove itself.
            if (auto cb = entries_[i].cb) cb(args...);
        }
        if (--depth_ == 0) Compact();
    }

private:
    struct Entry {
        ListenerId id;
        Callback cb;
    };
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.cb; });
    }

    std::vector<Entry> entries_;
    ListenerId nextId_ = 1;
    int depth_ = 0;
};

/// Removes its callback from a notification when it goes out of scope.
template <class... Args>
class ScopedListener {
public:
    ScopedListener() = default;
    ScopedListener(Notification<Args...>& n, typename Notification<Args...>::Callback cb)
        : n_(&n), id_(n.Add(std::move(cb))) {}
    ScopedListener(ScopedListener&& o) noexcept : n_(o.n_), id_(o.id_) { o.n_ = nullptr; }
    ScopedListener& operator=(ScopedListener&& o) noexcept {
        if (this != &o) {
            Reset();
            n_ = o.n_;
            id_ = o.id_;
            o.n_ = nullptr;
        }
        return *this;
    }
    ~ScopedListener() { Reset(); }
    void Reset() {
        if (n_) n_->Remove(id_);
        n_ = nullptr;
    }

private:
    Notification<Args...>* n_ = nullptr;
    ListenerId id_ = 0;
};

}  // namespace engine
