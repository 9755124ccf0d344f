#pragma once

// Internal to the tween library: the state of one tween or sequence slot. Game code uses the
// handles (tween.h, sequence.h) and the Tweens facade instead.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"
#include "engine/tween/tween_value.h"

namespace engine {

inline constexpr std::uint32_t kNoTween = std::numeric_limits<std::uint32_t>::max();

/// One entry on a sequence's timeline: a nested tween or a callback.
struct SequenceItem {
    double at = 0;                   // start on the timeline, seconds
    double length = 0;               // the nested tween's delay plus all its loops
    std::uint32_t child = kNoTween;  // slot of the nested tween; kNoTween for a callback
    std::function<void()> callback;
};

struct TweenRecord {
    enum class State : std::uint8_t { Free, Alive, Dead };
    // Shared so that a callback that replaces or ends its own tween never frees itself mid-call.
    using Callback = std::shared_ptr<const std::function<void()>>;

    // Fields read on every advance come first, to keep an advance to few cache lines.
    std::uint32_t generation = 1;
    State state = State::Free;
    bool isSequence = false;
    bool nested = false;  // driven by the sequence `parent`
    bool paused = false;
    bool unscaled = false;
    bool relative = false;
    bool advanced = false;       // has been advanced once: its timing is fixed now
    bool started = false;        // start value read and OnStart run
    bool skip = false;           // nested tween cut off (target gone or killed): not rendered
    bool completeFired = false;  // OnComplete ran for the current forward pass
    bool freshPosition = true;   // sequence: items at the current position are still to come
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // -1: forever
    int components = 0;
    float duration = 0;
    float delay = 0;
    double elapsed = 0;  // local time last rendered, delay included
    std::int64_t completedLoops = 0;
    std::shared_ptr<const LifeToken> targetToken;  // identifies the target too
    std::shared_ptr<const LifeToken> linkToken;
    TweenValue start, change, end;
    std::function<void(const TweenValue&)> setter;
    Callback onUpdate, onStepComplete, onComplete, onStart, onKill;
    std::shared_ptr<const AnimationCurve> curve;  // set: eases by the curve instead

    // Read once, when the tween starts.
    std::uint32_t parent = kNoTween;
    TweenValue endArg;
    std::function<TweenValue()> getter;

    // Sequences.
    std::vector<SequenceItem> items;  // sorted by `at` when the sequence starts
    double seqLength = 0;
    double lastInsertAt = 0;
    std::int64_t seqLoop = 0;  // loop the timeline position belongs to
    double seqPos = 0;         // timeline position, 0..seqLength

    bool TargetGone() const {
        return (targetToken && !targetToken->alive) || (linkToken && !linkToken->alive);
    }
    /// One loop's length in seconds.
    double LoopLength() const { return isSequence ? seqLength : duration; }
    /// Delay plus all loops; nested endless loops count once.
    double NestedLength() const { return delay + LoopLength() * (loops < 1 ? 1 : loops); }
};

}  // namespace engine
