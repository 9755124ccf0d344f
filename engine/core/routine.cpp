/*
 * Drives coroutines across frames. Start takes over a coroutine handle and runs it at once up to
 * its first wait. The awaiters record in the promise what is waited for and when, and RunPhase
 * resumes the entries whose wait is over. Stopping merely marks an entry; Collect frees it at the
 * end of a phase, when it is no longer running.
 */
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace detail {

double WaitBaseTime(bool real) {
    const TimeState& t = World::Current().time();
    return real ? t.unscaledTime : t.time;
}

void SetWait(Routine::Handle h, WaitKind kind, double seconds) {
    auto& p = h.promise();
    p.wait = kind;
    // The deadline is absolute: WaitSeconds{1.5f} at game time 10 resumes in the first later
    // update phase whose time is at least 11.5.
    if (kind == WaitKind::GameSeconds) p.until = WaitBaseTime(false) + seconds;
    if (kind == WaitKind::RealSeconds) p.until = WaitBaseTime(true) + seconds;
    p.suspendTick = World::Current().Routines().CurrentTick();
    p.suspendFrame = World::Current().time().frameCount;
}

}  // namespace detail

// Runs the child on the owner of the routine now being resumed. Returning false tells the language
// not to suspend the parent, which is still marked running here and so could not be woken by
// Resume.
bool WaitRoutine::await_suspend(Routine::Handle h) {
    RoutineScheduler& s = World::Current().Routines();
    Component* owner = s.current_ ? s.current_->owner : nullptr;
    detail::SetWait(h, WaitKind::Routine, 0);
    h.promise().child = 0;
    RoutineHandle child = s.Start(owner, Routine(this->child));
    this->child = nullptr;
    h.promise().child = child;
    // A child that finished without waiting lets the parent go on at once.
    return s.IsRunning(child);
}

// Release left the scheduler owning these coroutine frames, so suspended ones are destroyed too,
// which runs the destructors of their locals.
RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (e->handle) e->handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->handle = h;
    // The entry has its own heap block, so this pointer holds even if the routine starts others
    // and entries_ reallocates.
    Entry* raw = entry.get();
    entries_.push_back(std::move(entry));
    Resume(*raw);
    return raw->id;
}

void RoutineScheduler::Resume(Entry& e) {
    if (e.stopped || e.running || e.handle.done()) return;
    // Runs can nest, as one routine may start another. The outer entry is put back afterwards so
    // that WaitRoutine finds the right owner.
    Entry* outer = current_;
    current_ = &e;
    e.running = true;
    e.handle.promise().wait = WaitKind::None;
    e.handle.resume();
    e.running = false;
    current_ = outer;
    // The promise caught the exception inside the coroutine; it is thrown again here to whoever
    // called Resume. A parent already suspended on this routine is not woken below, but by a later
    // update phase that finds the child stopped.
    if (auto err = e.handle.promise().error) {
        e.handle.promise().error = nullptr;
        e.stopped = true;
        std::rethrow_exception(err);
    }
    if (e.handle.done()) {
        // Wake a parent waiting on this routine in the same phase.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& parent = *entries_[i];
            if (parent.handle && !parent.handle.done() && !parent.stopped && !parent.running &&
                parent.handle.promise().wait == WaitKind::Routine &&
                parent.handle.promise().child == e.id) {
                // The recursion lets a chain unwind in one call: a parent that finishes here wakes
                // its own parent. One match is enough, since WaitRoutine starts a fresh child for
                // each wait.
                Resume(parent);
                break;
            }
        }
    }
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle id) {
    for (auto& e : entries_) {
        if (e->id == id) return e.get();
    }
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle id) const {
    for (auto& e : entries_) {
        if (e->id == id) return e.get();
    }
    return nullptr;
}

// An id whose entry has been collected counts as not running, so a parent's wait still ends after
// its child is freed.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = Find(handle);
    return e && !e->stopped && !e->handle.done();
}

std::size_t RoutineScheduler::Count() const {
    std::size_t n = 0;
    for (auto& e : entries_)
        n += (!e->stopped && !e->handle.done()) ? 1 : 0;
    return n;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    // Only a mark, because the routine may be stopping itself: it then runs on to its next
    // suspension, and its frame must exist until then.
    if (Entry* e = Find(handle)) e->stopped = true;
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_) {
        if (e->owner == owner) e->stopped = true;
    }
}

void RoutineScheduler::RunUpdatePhase() {
    RunPhase(false);
}
void RoutineScheduler::RunEndOfFramePhase() {
    RunPhase(true);
}

void RoutineScheduler::RunPhase(bool endOfFrame) {
    // An EndOfFrame wait made in the end phase of tick 9 is stamped 9, so it is skipped there and
    // resumes at tick 11, after the update phase of tick 10.
    std::uint64_t phaseTick = ++tick_;
    const TimeState& t = world_.time();
    // Index loop: routines started while this runs are appended and checked too; the tick
    // keeps anything that suspended during this phase from resuming in it again.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.running || e.handle.done()) continue;
        auto& p = e.handle.promise();
        if (p.suspendTick >= phaseTick) continue;
        // Waits checked after Update never resume in the frame they were made in.
        bool later = t.frameCount > p.suspendFrame && !endOfFrame;
        bool ready = false;
        switch (p.wait) {
            case WaitKind::NextFrame:
                ready = later;
                break;
            case WaitKind::EndOfFrame:
                ready = endOfFrame;
                break;
            case WaitKind::GameSeconds:
                ready = later && t.time >= p.until;
                break;
            case WaitKind::RealSeconds:
                ready = later && t.unscaledTime >= p.until;
                break;
            case WaitKind::Condition:
                ready = later && (!p.predicate || p.predicate());
                break;
            // A finished child resumes its parent at once; this catches a stopped one.
            case WaitKind::Routine:
                ready = !endOfFrame && !IsRunning(p.child);
                break;
            case WaitKind::None:
                break;
        }
        if (ready) Resume(*entries_[i]);
    }
    Collect();
}

void RoutineScheduler::Collect() {
    auto dead = [](const std::unique_ptr<Entry>& e) {
        return !e->running && (e->stopped || e->handle.done());
    };
    for (auto& e : entries_) {
        if (dead(e)) {
            // The handle is nulled and the erase below tests for that, since done() must not be
            // called on a destroyed coroutine.
            e->handle.destroy();
            e->handle = nullptr;
        }
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<Entry>& e) { return !e->handle; }),
                   entries_.end());
}

}  // namespace engine
