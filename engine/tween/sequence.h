#pragma once

#include <functional>

#include "engine/tween/tween.h"

namespace engine {

/// Handle of a sequence: a timeline of tweens, nested sequences, intervals and callbacks that
/// plays as one tween (delay, loops, ease, callbacks and time mode apply to the whole). Build it
/// before it starts playing (in the code that made it); additions to a playing or nested
/// sequence are ignored. A tween that is added stops playing on its own and is driven by the
/// sequence; one that has already advanced, or sits in another sequence, cannot be added.
/// Nested tweens whose target dies are skipped; the rest of the sequence plays on.
class Sequence final : public TweenBuilder<Sequence> {
public:
    Sequence() = default;

    /// Adds `tween` at the end of the timeline.
    Sequence Append(const TweenHandle& tween);
    /// Adds `tween` at the start time of the last thing added (plays alongside it).
    Sequence Join(const TweenHandle& tween);
    /// Adds `tween` at `atSeconds` from the start of the timeline.
    Sequence Insert(float atSeconds, const TweenHandle& tween);
    /// Lengthens the timeline by an empty wait.
    Sequence AppendInterval(float seconds);
    /// Pushes everything already added later by `seconds`.
    Sequence PrependInterval(float seconds);
    /// Runs `callback` when the timeline reaches its current end.
    Sequence AppendCallback(std::function<void()> callback);
    /// Runs `callback` when the timeline reaches `atSeconds`.
    Sequence InsertCallback(float atSeconds, std::function<void()> callback);

private:
    explicit Sequence(TweenId id) : TweenBuilder(id) {}
    Sequence Add(double at, const TweenHandle& tween);
    friend class TweenManager;
};

}  // namespace engine
