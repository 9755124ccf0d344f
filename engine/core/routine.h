#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser toolchain's standard library still keeps coroutines in std::experimental.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace std
#endif
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
class World;

/// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Condition, Routine };

/// A frame-stepped routine: a C++20 coroutine started on a component.
/// `co_await NextFrame{}`, `co_await WaitSeconds{1.5f}` and the other waits below suspend it.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;                 // game or real time to resume at
        std::function<bool()> predicate;  // resume once it returns true
        std::uint64_t child = 0;          // routine awaited
        std::uint64_t suspendTick = 0;    // phase tick when it suspended
        std::int64_t suspendFrame = 0;    // frame number when it suspended
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_ = nullptr;
};

using RoutineHandle = std::uint64_t;

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double seconds);
double WaitBaseTime(bool real);
}  // namespace detail

// g++ 12 destroys some temporaries of a co_await operand twice: an aggregate-initialised
// awaiter and a lambda written inside the operand. So every awaiter has a constructor, and a
// condition is a named lambda:  auto ready = [state] { ... };  co_await WaitUntil{ready};

/// Resume in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};

/// Resume at the end of this frame, after drawing.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};

/// Resume once this many seconds of game (scaled) time have passed.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, WaitKind::GameSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

/// Resume once this many seconds of real (unscaled) time have passed.
struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, WaitKind::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

/// Resume, checked once per frame after Update, once the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        h.promise().predicate = std::move(condition);
        detail::SetWait(h, WaitKind::Condition, 0);
    }
    void await_resume() const noexcept {}
};

/// Start another routine on the same component and resume when it has finished.
struct WaitRoutine {
    Routine::Handle child;
    explicit WaitRoutine(Routine r) : child(r.Release()) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Runs routines in the frame phases: after Update (frames, seconds, conditions) and at the
/// end of the frame. Owned by the world.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    /// Routines still running (stopped ones are freed at the next phase).
    std::size_t Count() const;
    std::uint64_t CurrentTick() const { return tick_; }

    /// Phase 4 of the frame.
    void RunUpdatePhase();
    /// Phase 7 of the frame.
    void RunEndOfFramePhase();

private:
    struct Entry {
        RoutineHandle id;
        Component* owner;
        Routine::Handle handle;
        bool stopped = false;
        bool running = false;
    };
    friend struct WaitRoutine;
    void Resume(Entry& e);
    void RunPhase(bool endOfFrame);
    void Collect();
    Entry* Find(RoutineHandle id);
    const Entry* Find(RoutineHandle id) const;

    World& world_;
    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineHandle nextId_ = 1;
    std::uint64_t tick_ = 1;
    Entry* current_ = nullptr;
};

}  // namespace engine
