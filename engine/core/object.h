#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// Shared liveness flag of an engine object; weak references watch it.
struct LifeToken {
    bool alive = true;
};

/// Base of everything the world owns (objects and components): an id and a liveness token.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique per process, never reused; shown in log lines.
    std::int64_t GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<LifeToken>& Token() const { return token_; }

private:
    std::int64_t instanceId_;
    std::shared_ptr<LifeToken> token_;
};

/// A reference that reads empty once its target has been destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) { Reset(target); }  // NOLINT: converts like a pointer

    void Reset(T* target = nullptr) {
        ptr_ = target;
        token_ = target ? target->Token() : nullptr;
    }
    T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const LifeToken> token_;
};

}  // namespace engine
