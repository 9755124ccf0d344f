/*
 * Owns the tween records, advances them once per Update and ends them. New slots wait in pending_
 * and move to active_ at the next Update, which renders them by absolute time; sequences in turn
 * render their children through Move. User callbacks may kill tweens at almost any point, so the
 * render functions return false once the top-level tween, named by a Guard, has ended, and callers
 * must then stop. Ended slots go to graveyard_ and are reset for reuse once no user function is
 * running.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/tween/tween_record.h"

namespace engine {

namespace {

// Frame times are floats summed into doubles; this keeps a tween of 0.5 s from needing a 31st
// frame of 1/60 s because of rounding.
constexpr double kTimeEpsilon = 1e-6;

// Managers by id, so a handle can tell that its world (and manager) is gone.
std::vector<TweenManager*>& Registry() {
    // A manager's id is its position here plus one. Entries are set to null, not erased, so the
    // ids of the other managers stay valid.
    static std::vector<TweenManager*> managers;
    return managers;
}

// Counts the user functions now running, nested ones included. The destructor lowers the count
// even when one throws, so Reclaim is not blocked for good.
struct DepthScope {
    int& depth;
    explicit DepthScope(int& d) : depth(d) { ++depth; }
    ~DepthScope() { --depth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
};

// Where a loop-based timeline stands at a given played time.
struct LoopPoint {
    std::int64_t loop = 0;       // loop being played (the last one once done)
    double fraction = 0;         // 0..1 within that loop
    std::int64_t completed = 0;  // loops finished
    bool done = false;
};

// Turns played time into a loop number and a fraction: with length 0.5 and 3 loops, 1.2 s played
// is loop 2 (counted from 0), fraction 0.4, 2 completed. completedBefore is a shortcut for finding
// the loop, except for endless loops of zero length, which count on from it.
LoopPoint Locate(double played, double length, int loops, std::int64_t completedBefore) {
    LoopPoint p;
    // Handled first because the code below divides by length. A finite tween without length is
    // done at once.
    if (length <= 0) {
        if (loops < 0) {
            // An endless loop of zero length finishes one loop per advance.
            p.completed = completedBefore + 1;
            p.loop = p.completed;
            return p;
        }
        p.loop = loops - 1;
        p.fraction = 1;
        p.completed = loops;
        p.done = true;
        return p;
    }
    if (loops >= 0 && played + kTimeEpsilon >= length * loops) {
        p.loop = loops - 1;
        p.fraction = 1;
        p.completed = loops;
        p.done = true;
        return p;
    }
    // Usually still in the loop of the last advance: no division needed to find it.
    double loopStart = static_cast<double>(completedBefore) * length;
    if (played + kTimeEpsilon >= loopStart && played + kTimeEpsilon < loopStart + length) {
        p.completed = completedBefore;
    } else {
        p.completed = static_cast<std::int64_t>(std::floor((played + kTimeEpsilon) / length));
    }
    p.loop = p.completed;
    // The allowance can place a time just short of a boundary in the next loop, which makes this
    // fraction slightly negative; the clamp shows that loop's start instead.
    p.fraction = std::clamp((played - static_cast<double>(p.loop) * length) / length, 0.0, 1.0);
    return p;
}

// A curve wins over the named ease. Its x axis is stretched to the last key's time: with the last
// key at 2, fraction 0.25 reads the curve at 0.5.
float Eased(const TweenRecord& r, double fraction) {
    auto f = static_cast<float>(fraction);
    if (r.curve) {
        float span = r.curve->length() > 0 ? r.curve->keys().back().time : 0.0f;
        return r.curve->Evaluate(span > 0 ? f * span : f);
    }
    return EvaluateEase(r.ease, f);
}

// Loops count from 0, so a yoyo plays 1, 3, 5 and so on in reverse.
bool Backward(const TweenRecord& r, std::int64_t loop) {
    return r.loopType == LoopType::Yoyo && loop % 2 == 1;
}

}  // namespace

TweenManager::TweenManager() {
    Registry().push_back(this);
    id_ = static_cast<std::uint32_t>(Registry().size());
}

TweenManager::~TweenManager() {
    Registry()[id_ - 1] = nullptr;
}

TweenManager* TweenManager::FromId(std::uint32_t id) {
    auto& managers = Registry();
    return id == 0 || id > managers.size() ? nullptr : managers[id - 1];
}

// The generation check rejects a handle whose slot has since been given to another tween.
TweenRecord* TweenManager::Lookup(const TweenId& id) {
    TweenManager* m = FromId(id.manager);
    if (!m || id.index >= m->records_.size()) return nullptr;
    TweenRecord& r = m->records_[id.index];
    return r.state == TweenRecord::State::Alive && r.generation == id.generation ? &r : nullptr;
}

TweenId TweenManager::MakeId(std::uint32_t index) const {
    return TweenId{id_, index, records_[index].generation};
}

bool TweenManager::Alive(Guard g) const {
    const TweenRecord& r = records_[g.index];
    return r.state == TweenRecord::State::Alive && r.generation == g.generation;
}

// Reuses a freed slot before growing. The slot goes to pending_, so a tween made inside a callback
// first advances in the next Update. Defaults are copied here, and changing them later affects new
// tweens only.
std::uint32_t TweenManager::Allocate() {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    TweenRecord& r = records_[index];
    r.state = TweenRecord::State::Alive;
    r.ease = defaultEase;
    r.unscaled = defaultUnscaled;
    pending_.push_back(index);
    return index;
}

Tween TweenManager::Create(int components, std::function<TweenValue()> getter,
                           std::function<void(const TweenValue&)> setter, TweenValue end,
                           float duration) {
    std::uint32_t index = Allocate();
    TweenRecord& r = records_[index];
    r.components = std::clamp(components, 0, 4);
    r.getter = std::move(getter);
    r.setter = std::move(setter);
    r.endArg = end;
    // Below a microsecond a tween is instant; this also bounds loops of near-zero length.
    r.duration = duration >= 1e-6f ? duration : 0.0f;
    return Tween(MakeId(index));
}

Sequence TweenManager::CreateSequence() {
    std::uint32_t index = Allocate();
    TweenRecord& r = records_[index];
    r.isSequence = true;
    // Replaces defaultEase, which would otherwise warp the pace of the whole timeline.
    r.ease = Ease::Linear;
    return Sequence(MakeId(index));
}

// Runs a callback and reports whether the root is still alive. The local copy keeps the function
// in existence if it replaces itself through a handle. The guard names the root because nested
// tweens end along with it, not by themselves.
bool TweenManager::Invoke(const TweenRecord::Callback& callback, Guard root) {
    if (!callback) return true;
    TweenRecord::Callback keep = callback;
    {
        DepthScope scope(callbackDepth_);
        (*keep)();
    }
    return Alive(root);
}

// Takes no copy: the function lives in a sequence item, which stays fixed once playing starts, and
// the slot is not reset while callbackDepth_ is above zero.
bool TweenManager::InvokePlain(const std::function<void()>& fn, Guard root) {
    if (!fn) return true;
    {
        DepthScope scope(callbackDepth_);
        fn();
    }
    return Alive(root);
}

// --- Rendering ---------------------------------------------------------------------------------

bool TweenManager::Render(std::uint32_t index, double time, bool silent, Guard root) {
    return records_[index].isSequence ? RenderSequence(index, time, silent, root)
                                      : RenderTween(index, time, silent, root);
}

// Runs once, at the first render past the delay, so the start value is the one current at that
// moment. A later rewind does not read it again.
bool TweenManager::Begin(std::uint32_t index, bool silent, Guard root) {
    TweenRecord& r = records_[index];
    r.started = true;
    if (r.isSequence) {
        // Move stops at the first item beyond its range and so needs time order. A stable sort
        // keeps items with equal times in the order they were added.
        std::stable_sort(r.items.begin(), r.items.end(),
                         [](const SequenceItem& a, const SequenceItem& b) { return a.at < b.at; });
        r.seqLoop = 0;
        r.seqPos = 0;
        r.freshPosition = true;
    } else {
        if (r.getter) {
            DepthScope scope(callbackDepth_);
            r.start = r.getter();
        }
        for (int i = 0; i < 4; ++i) {
            // A relative tween from 2 with a given end of 3 gets end 5 and change 3.
            r.end.v[i] = r.relative ? r.start.v[i] + r.endArg.v[i] : r.endArg.v[i];
            r.change.v[i] = r.end.v[i] - r.start.v[i];
        }
        // The getter is user code and may have ended the root.
        if (!Alive(root)) return false;
    }
    return silent || Invoke(r.onStart, root);
}

// Sets the value for an absolute time, then reports in a fixed order: update, loop ends,
// completion. After each user function the root is checked again, as it may have been killed.
bool TweenManager::RenderTween(std::uint32_t index, double time, bool silent, Guard root) {
    TweenRecord& r = records_[index];
    if (r.skip) return true;
    if (r.nested && r.TargetGone()) {
        r.skip = true;  // its target is gone: never touch it again
        return true;
    }
    r.elapsed = time;
    double played = time - r.delay;
    if (played + kTimeEpsilon < 0) {
        if (!r.started) return true;
        played = 0;  // rewound into the delay: show the start
    }
    played = std::max(played, 0.0);
    if (!r.started && !Begin(index, silent, root)) return false;

    LoopPoint p = Locate(played, r.duration, r.loops, r.completedLoops);
    bool incremental = r.loopType == LoopType::Incremental;
    // A backward loop mirrors the fraction before easing, so it retraces the forward values: 0.25
    // into it shows what 0.75 showed on the way out.
    double f = Backward(r, p.loop) ? 1 - p.fraction : p.fraction;
    float e = Eased(r, f);
    if (r.setter) {
        TweenValue value;
        // Incremental loops shift the base by one change per finished loop: start 0, change 2,
        // third loop at e = 0.5 gives 4 + 1 = 5.
        auto loopsDone = static_cast<float>(incremental ? p.loop : 0);
        for (int i = 0; i < r.components; ++i) {
            float base = r.start.v[i] + r.change.v[i] * loopsDone;
            // Uses the stored end itself, since start + change may miss it through float rounding.
            if (e == 1) {
                value.v[i] = loopsDone > 0 ? base + r.change.v[i] : r.end.v[i];
            } else if (e == 0) {
                value.v[i] = base;
            } else {
                value.v[i] = base + r.change.v[i] * e;
            }
        }
        {
            DepthScope scope(callbackDepth_);
            r.setter(value);
        }
        if (!Alive(root)) return false;
    }
    if (!silent && !Invoke(r.onUpdate, root)) return false;

    // One long frame can cross several loop ends; going from 1 to 4 runs the step callback three
    // times. The count is stored first, so the callbacks already read 4.
    if (p.completed > r.completedLoops) {
        std::int64_t crossed = p.completed - r.completedLoops;
        r.completedLoops = p.completed;
        if (!silent) {
            for (std::int64_t k = 0; k < crossed; ++k) {
                if (!Invoke(r.onStepComplete, root)) return false;
            }
        }
    } else {
        // The count can also fall, when an enclosing sequence moves this tween back in time.
        r.completedLoops = p.completed;
    }
    if (!p.done) {
        // Moving back off the end rearms completion, so a replay by an enclosing sequence reports
        // it again.
        r.completeFired = false;
    } else if (!r.completeFired) {
        r.completeFired = true;
        if (!silent && !Invoke(r.onComplete, root)) return false;
    }
    return true;
}

// Finds the loop and timeline position for the given time, then walks seqLoop and seqPos there
// through the loop ends in between, so items passed on the way still run.
bool TweenManager::RenderSequence(std::uint32_t index, double time, bool silent, Guard root) {
    TweenRecord& r = records_[index];
    if (r.skip) return true;
    if (r.nested && r.TargetGone()) {
        r.skip = true;
        return true;
    }
    r.elapsed = time;
    double played = time - r.delay;
    if (played + kTimeEpsilon < 0) {
        if (!r.started) return true;
        played = 0;
    }
    played = std::max(played, 0.0);
    if (!r.started && !Begin(index, silent, root)) return false;

    const double length = r.seqLength;
    const bool yoyo = r.loopType == LoopType::Yoyo;
    LoopPoint p = Locate(played, length, r.loops, r.completedLoops);
    double f = Backward(r, p.loop) ? 1 - p.fraction : p.fraction;
    float e = Eased(r, f);
    // The clamp keeps an overshooting ease on the timeline: length 2 with e = 1.1 stays at 2.
    double target = e == 1 ? length : std::clamp(length * e, 0.0, length);

    // freshPosition means that items exactly at seqPos have not run yet, so the next move includes
    // them. Clearing it afterwards keeps them from running twice.
    auto moveTo = [&](double to) {
        bool ok = Move(index, r.seqPos, to, r.freshPosition, silent, root);
        r.seqPos = to;
        r.freshPosition = false;
        return ok;
    };
    // Forwards through loop ends...
    while (r.seqLoop < p.loop) {
        // Finish the loop under way first. For a restarting 1 s timeline going from 0.9 to 1.2
        // this plays 0.9 to 1, the silent rewind follows, and the last move plays 0 to 0.2.
        if (!moveTo(Backward(r, r.seqLoop) ? 0 : length)) return false;
        ++r.seqLoop;
        if (r.seqLoop > r.completedLoops) {
            r.completedLoops = r.seqLoop;
            if (!silent && !Invoke(r.onStepComplete, root)) return false;
        }
        if (!yoyo) {
            // Restart: put every nested tween back to its start, latest first.
            if (!Move(index, length, 0, false, true, root)) return false;
            r.seqPos = 0;
            // The new loop must run items at time 0 again. A yoyo skips this and simply turns
            // round, so an item at the turning point is not repeated.
            r.freshPosition = true;
        }
    }
    // ...or backwards, when an enclosing yoyo sequence plays this one in reverse.
    while (r.seqLoop > p.loop) {
        if (!moveTo(Backward(r, r.seqLoop) ? length : 0)) return false;
        --r.seqLoop;
        r.completedLoops = std::min(r.completedLoops, r.seqLoop);
        if (!yoyo) {
            // Silently places the children at the end of the earlier loop, ready to be played back
            // from there.
            if (!Move(index, 0, length, true, true, root)) return false;
            r.seqPos = length;
            r.freshPosition = false;
        }
    }
    if (!moveTo(target)) return false;
    if (!silent && !Invoke(r.onUpdate, root)) return false;

    if (p.done) {
        // The walk above stops at the last loop, so that loop's end is counted here: of three
        // loops, two are counted there and the third here.
        if (r.completedLoops < p.completed) {
            r.completedLoops = p.completed;
            if (!silent && !Invoke(r.onStepComplete, root)) return false;
        }
        if (!r.completeFired) {
            r.completeFired = true;
            if (!silent && !Invoke(r.onComplete, root)) return false;
        }
    } else {
        r.completeFired = false;
    }
    return true;
}

// Plays the items between two timeline positions. Forwards it covers times after from up to and
// including to, plus from itself when inclusive; backwards it covers times before from down to and
// including to. Equal positions do nothing unless inclusive.
bool TweenManager::Move(std::uint32_t index, double from, double to, bool inclusive, bool silent,
                        Guard root) {
    // Items never change once the sequence plays, and records stay put, so this stays valid
    // across callbacks.
    const std::vector<SequenceItem>& items = records_[index].items;
    // Crossings use the same small allowance as loop ends, so that a callback and a nested
    // tween ending at the same moment land in the same frame.
    const double e = kTimeEpsilon;
    if (to > from || (to == from && inclusive)) {
        for (const SequenceItem& it : items) {
            if (it.at > to + e) break;
            if (it.child == kNoTween) {
                bool due = inclusive || it.at > from + e;
                if (due && !silent && !InvokePlain(it.callback, root)) return false;
                continue;
            }
            double end = it.at + it.length;
            // Children that ended by from are left alone, so they do not overwrite what later
            // items have set since.
            if (inclusive || end > from + e) {
                // A child passed in one jump still gets its final value: placed at 1 with length
                // 0.5, a move from 0.8 to 2 renders it at 0.5.
                double local = std::clamp(std::min(to, end) - it.at, 0.0, it.length);
                if (!Render(it.child, local, silent, root)) return false;
            }
        }
    } else if (to < from) {
        // Going backwards runs the latest items first, so where two children animate one property,
        // the earlier one writes last and its value stands.
        for (std::size_t i = items.size(); i-- > 0;) {
            const SequenceItem& it = items[i];
            if (it.at >= from - e) continue;
            if (it.child == kNoTween) {
                if (it.at >= to - e && !silent && !InvokePlain(it.callback, root)) return false;
                continue;
            }
            if (it.at + it.length >= to - e) {
                // A child that begins after to goes back to its start: placed at 1, a move to 0.5
                // gives -0.5, clamped to 0.
                double local = std::clamp(to - it.at, 0.0, it.length);
                if (!Render(it.child, local, silent, root)) return false;
            }
        }
    }
    return true;
}

// Loop counts are compared after the callbacks have run, so a tween whose OnComplete raised its
// loop count plays on.
bool TweenManager::IsDone(const TweenRecord& r) const {
    return r.completeFired && r.loops >= 0 && r.completedLoops >= r.loops;
}

// --- Frame -------------------------------------------------------------------------------------

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    if (updating_) return;  // a callback stepping the world must not re-enter
    updating_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{updating_};

    // Compact must come before Reclaim. If a slot were freed while active_ still listed it, its
    // next tween would be listed twice and advance twice a frame.
    Compact();
    Reclaim();
    for (std::uint32_t index : pending_) {
        const TweenRecord& r = records_[index];
        if (r.state == TweenRecord::State::Alive && !r.nested) active_.push_back(index);
    }
    pending_.clear();

    const double scaled = static_cast<double>(deltaTime) * timeScale;
    const double unscaled = static_cast<double>(unscaledDeltaTime) * timeScale;
    // Tweens made by callbacks below land in pending_, so this range stays fixed.
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t index = active_[i];
        TweenRecord& r = records_[index];
        // An earlier callback in this same pass may have ended this tween or put it into a
        // sequence.
        if (r.state != TweenRecord::State::Alive || r.nested) continue;
        if (r.TargetGone()) {
            Finish(index, false);
            continue;
        }
        if (r.paused) continue;
        double step = r.unscaled ? unscaled : scaled;
        // Zero, negative and NaN steps are all passed over, so a tween under stopped time does not
        // start and can still join a sequence.
        if (!(step > 0)) continue;
        // Set before rendering, so a callback can no longer nest this tween or add to this
        // sequence.
        r.advanced = true;
        Guard guard{index, r.generation};
        // False means the tween was ended from inside one of its callbacks and is already buried,
        // so it must not be finished again.
        if (!Render(index, r.elapsed + step, false, guard)) continue;
        if (IsDone(records_[index])) Finish(index, true);
    }
    Compact();
    Reclaim();
}

void TweenManager::Compact() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    auto gone = [this](std::uint32_t index) {
        const TweenRecord& r = records_[index];
        return r.state != TweenRecord::State::Alive || r.nested;
    };
    active_.erase(std::remove_if(active_.begin(), active_.end(), gone), active_.end());
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), gone), pending_.end());
}

void TweenManager::Reclaim() {
    // A callback may still be running inside a slot's functions; wait for a quiet moment.
    if (callbackDepth_ > 0) return;
    for (std::uint32_t index : graveyard_) {
        TweenRecord& r = records_[index];
        std::uint32_t generation = r.generation;
        // Resetting releases the stored functions and what they captured. The generation is
        // carried over, or old handles could match the slot's next tween.
        r = TweenRecord{};
        r.generation = generation;
        free_.push_back(index);
    }
    graveyard_.clear();
}

// --- Ending ------------------------------------------------------------------------------------

void TweenManager::CollectTree(std::uint32_t index, std::vector<std::uint32_t>& out) const {
    out.push_back(index);
    const TweenRecord& r = records_[index];
    if (!r.isSequence) return;
    for (const SequenceItem& it : r.items) {
        if (it.child != kNoTween) CollectTree(it.child, out);
    }
}

// Buries the whole tree before running any kill callback, so those callbacks see each of its
// tweens as ended. The records stay readable meanwhile, because resetting them is left to Reclaim.
void TweenManager::Finish(std::uint32_t index, bool runCallbacks) {
    auto bury = [this](std::uint32_t i) {
        TweenRecord& r = records_[i];
        r.state = TweenRecord::State::Dead;
        ++r.generation;
        graveyard_.push_back(i);
        listsDirty_ = true;
    };
    if (!records_[index].isSequence) {
        bury(index);
        if (runCallbacks) InvokeDetached(records_[index].onKill);
        return;
    }
    std::vector<std::uint32_t> tree;
    CollectTree(index, tree);
    for (std::uint32_t i : tree)
        bury(i);
    if (!runCallbacks) return;
    for (std::uint32_t i : tree) {
        // Nested tweens whose target died stay silent, like top-level ones.
        if (records_[i].TargetGone()) continue;
        InvokeDetached(records_[i].onKill);
    }
}

// Needs no guard, as the tween has already ended and nothing is left to render.
void TweenManager::InvokeDetached(const TweenRecord::Callback& callback) {
    if (!callback) return;
    TweenRecord::Callback keep = callback;
    DepthScope scope(callbackDepth_);
    (*keep)();
}

void TweenManager::CompleteRecord(std::uint32_t index) {
    TweenRecord& r = records_[index];
    Guard guard{index, r.generation};
    // Endless loops end with the loop under way.
    if (r.loops < 0)
        r.loops = static_cast<int>(std::min<std::int64_t>(r.completedLoops + 1, 1 << 30));
    // With a 0.5 s delay and three 1 s loops the end is 3.5. The render below uses the later of
    // this and the elapsed time, so completing does not move the tween back.
    double end = r.delay + r.LoopLength() * r.loops;
    r.advanced = true;
    if (!Render(index, std::max(end, r.elapsed), false, guard)) return;
    if (IsDone(records_[index])) Finish(index, true);
}

void TweenManager::KillRecord(std::uint32_t index, bool complete) {
    TweenRecord& r = records_[index];
    // A nested tween belongs to its sequence, which still refers to its slot, so it cannot be
    // ended alone.
    if (r.state != TweenRecord::State::Alive || r.nested) return;
    if (r.TargetGone()) {
        Finish(index, false);
        return;
    }
    if (complete) {
        Guard guard{index, r.generation};
        CompleteRecord(index);
        // Completing normally finishes the tween already, and a second Finish would bury the slot
        // twice.
        if (!Alive(guard)) return;
    }
    Finish(index, true);
}

// Ends everything without running callbacks, nested tweens included.
void TweenManager::KillAll() {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        TweenRecord& r = records_[i];
        if (r.state != TweenRecord::State::Alive) continue;
        r.state = TweenRecord::State::Dead;
        ++r.generation;
        graveyard_.push_back(static_cast<std::uint32_t>(i));
    }
    listsDirty_ = true;
    pending_.clear();
    // During an Update the loop is still walking active_ by index, so clearing it is left to the
    // Compact that follows.
    if (!updating_) {
        active_.clear();
        Reclaim();
    }
}

int TweenManager::KillTweensOf(const Object& target, bool complete) {
    const LifeToken* token = target.Token().get();
    int count = 0;
    // Kills may run callbacks that add tweens; those are not this call's business.
    const std::size_t n = records_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenRecord& r = records_[i];
        if (r.state != TweenRecord::State::Alive || r.targetToken.get() != token) continue;
        // A nested match is marked as skipped, not buried: the sequence keeps its timing and plays
        // on without touching it. One already skipped is not counted again.
        if (r.nested) {
            if (!r.skip) {
                r.skip = true;
                ++count;
            }
            continue;
        }
        KillRecord(static_cast<std::uint32_t>(i), complete);
        ++count;
    }
    return count;
}

// Paused and waiting tweens count too, and so do nested ones unless they are skipped.
bool TweenManager::IsTweening(const Object& target) const {
    const LifeToken* token = target.Token().get();
    for (const TweenRecord& r : records_) {
        if (r.state == TweenRecord::State::Alive && !r.skip && r.targetToken.get() == token)
            return true;
    }
    return false;
}

// A sequence counts as one, whatever it contains.
int TweenManager::ActiveCount() const {
    int count = 0;
    for (const TweenRecord& r : records_) {
        if (r.state == TweenRecord::State::Alive && !r.nested) ++count;
    }
    return count;
}

}  // namespace engine
