#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"

namespace engine {

class AnimationCurve;
class Object;
class TweenManager;
struct TweenRecord;

/// Which tween a handle names: its manager, its slot and the slot's generation. A slot's
/// generation moves on when its tween ends, so old handles stop matching.
struct TweenId {
    std::uint32_t manager = 0;  // 0: no tween
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const TweenId&) const = default;
};

/// A lightweight, copyable name of a live tween or sequence. Safe to keep and use after the
/// tween has finished, been killed, died with its target or after its world is gone: every call
/// then does nothing and every query reports an ended tween. A default-made handle names none.
///
/// Tweens inside a sequence are driven by it: Kill, Complete, Pause and Play on them do nothing
/// (act on the sequence instead), and their delay and loops are fixed once they are added.
class TweenHandle {
public:
    TweenHandle() = default;

    /// Alive: waiting, delayed, playing or paused (a tween in a running sequence counts).
    bool IsActive() const;
    /// Alive and not paused.
    bool IsPlaying() const;
    /// Seconds played, delay not counted; with includeLoops false, within the current loop.
    float Elapsed(bool includeLoops = true) const;
    /// One loop's length, or all loops' (infinite for endless loops); 0 for an ended tween.
    float Duration(bool includeLoops = true) const;
    /// Loops finished so far.
    int CompletedLoops() const;

    /// Ends the tween where it is and runs OnKill. With `complete`, first jumps to the end as
    /// Complete() does.
    void Kill(bool complete = false);
    /// Jumps to the end (the end of the current loop for endless loops), runs OnComplete, ends
    /// the tween (OnKill). A sequence runs the callbacks it jumps over, in order.
    void Complete();
    void Pause();
    void Play();

    const TweenId& id() const { return id_; }
    bool operator==(const TweenHandle& other) const { return id_ == other.id_; }

protected:
    explicit TweenHandle(TweenId id) : id_(id) {}

    TweenRecord* Record() const;
    // The builders' work, shared by Tween and Sequence.
    void ApplyEase(Ease ease) const;
    void ApplyCurve(const AnimationCurve& curve) const;
    void ApplyDelay(float seconds) const;
    void ApplyLoops(int count, LoopType type) const;
    void ApplyUpdate(bool unscaled) const;
    void ApplyRelative(bool relative) const;
    void ApplyTarget(Object& target) const;
    void ApplyLink(Object& owner) const;
    enum class Callback { Start, Update, Complete, Kill, StepComplete };
    void ApplyCallback(Callback which, std::function<void()> fn) const;

    TweenId id_;

    friend class TweenManager;
};

/// The fluent settings shared by Tween and Sequence; each returns the handle again so calls
/// chain: `Tweens::DoScale(t, {0.8f, 0.8f, 1}, 0.2f).SetEase(Ease::OutCubic).OnComplete(f)`.
/// Settings on an ended tween do nothing.
template <class Self>
class TweenBuilder : public TweenHandle {
public:
    /// The shape of the tween's progress. Tweens default to TweenManager::defaultEase
    /// (OutQuad); sequences to Linear.
    Self SetEase(Ease ease) {
        ApplyEase(ease);
        return self();
    }
    /// Eases by a curve: its x runs from 0 to its last key's time over each loop, its y is the
    /// fraction of the way from start to end.
    Self SetEase(const AnimationCurve& curve) {
        ApplyCurve(curve);
        return self();
    }
    /// Waits this many seconds before the first loop (once, not per loop). The start value is
    /// read when the wait ends.
    Self SetDelay(float seconds) {
        ApplyDelay(seconds);
        return self();
    }
    /// Plays `count` loops (-1: forever; 0 counts as 1).
    Self SetLoops(int count, LoopType type = LoopType::Restart) {
        ApplyLoops(count, type);
        return self();
    }
    /// true: advances by real (unscaled) time, so it runs while game time is stopped; false
    /// (the default unless TweenManager::defaultUnscaled): by game time. Both are multiplied by
    /// TweenManager::timeScale.
    Self SetUpdate(bool unscaled) {
        ApplyUpdate(unscaled);
        return self();
    }
    /// The end value counts from the start value (end = start + given end).
    Self SetRelative(bool relative = true) {
        ApplyRelative(relative);
        return self();
    }
    /// The object being animated: KillTweensOf finds the tween by it, and the tween ends
    /// silently (no callbacks, no further access) once it is destroyed. Shortcuts set it.
    Self SetTarget(Object& target) {
        ApplyTarget(target);
        return self();
    }
    /// One more object whose destruction ends the tween silently, typically the component whose
    /// callbacks the tween runs.
    Self SetLink(Object& owner) {
        ApplyLink(owner);
        return self();
    }

    /// Once, when the first loop begins (after the delay).
    Self OnStart(std::function<void()> fn) {
        ApplyCallback(Callback::Start, std::move(fn));
        return self();
    }
    /// After every advance that set the value.
    Self OnUpdate(std::function<void()> fn) {
        ApplyCallback(Callback::Update, std::move(fn));
        return self();
    }
    /// At the end of each loop, the last one included.
    Self OnStepComplete(std::function<void()> fn) {
        ApplyCallback(Callback::StepComplete, std::move(fn));
        return self();
    }
    /// When the last loop ends or Complete() is called; never for a tween that is killed or
    /// whose target dies.
    Self OnComplete(std::function<void()> fn) {
        ApplyCallback(Callback::Complete, std::move(fn));
        return self();
    }
    /// When the tween ends by completing or by Kill (not when its target dies).
    Self OnKill(std::function<void()> fn) {
        ApplyCallback(Callback::Kill, std::move(fn));
        return self();
    }

protected:
    TweenBuilder() = default;
    explicit TweenBuilder(TweenId id) : TweenHandle(id) {}

private:
    Self self() const { return static_cast<const Self&>(*this); }
};

/// Handle of a tween (or, converted, of a sequence). Made by Tweens::To and the shortcuts.
class Tween final : public TweenBuilder<Tween> {
public:
    Tween() = default;
    /// Any handle, a Sequence's included, can be kept as a Tween.
    Tween(const TweenHandle& other) : TweenBuilder(other.id()) {}  // NOLINT: widening

private:
    explicit Tween(TweenId id) : TweenBuilder(id) {}
    friend class TweenManager;
};

}  // namespace engine
