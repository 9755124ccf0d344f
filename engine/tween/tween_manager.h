#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_value.h"

namespace engine {

class Object;
struct TweenRecord;

/// Owns and advances every tween of one world (World::Tweens(); game code usually goes through
/// the Tweens facade). The world calls Update once per frame, after routines.
///
/// Frame rules: a tween made before or during a frame's component updates advances in that
/// frame; one made during Update (in a tween callback) first advances in the next Update.
/// Callbacks may create and kill tweens, this one included. Tweens live in pooled slots:
/// steady-state Update allocates nothing and costs O(live tweens).
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Global tween speed: multiplies the scaled and the unscaled time of every tween.
    float timeScale = 1;
    /// Ease of tweens that set none.
    Ease defaultEase = Ease::OutQuad;
    /// Time mode of new tweens: false runs them on game time, true on real time.
    bool defaultUnscaled = false;

    /// Advances every playing tween by deltaTime (game time) or unscaledDeltaTime (real time),
    /// as each asks, times timeScale.
    void Update(float deltaTime, float unscaledDeltaTime);
    /// Drops every tween at once without running any callback (world teardown).
    void KillAll();
    /// Kills the tweens whose target is `target` (see Tween::Kill); tweens nested in sequences
    /// are cut off instead (the sequence plays on). Returns how many tweens it stopped.
    int KillTweensOf(const Object& target, bool complete = false);
    /// Whether a live tween (nested ones included) has `target` as its target.
    bool IsTweening(const Object& target) const;
    /// Live tweens and sequences that are not nested.
    int ActiveCount() const;

    /// A tween of `components` floats (1 to 4) from the getter's value when it starts to `end`,
    /// applied through `setter`. Either may be empty (a tween without a value: a timer).
    /// Tweens::To wraps this for the value types.
    Tween Create(int components, std::function<TweenValue()> getter,
                 std::function<void(const TweenValue&)> setter, TweenValue end, float duration);
    /// An empty sequence.
    Sequence CreateSequence();

private:
    friend class TweenHandle;
    friend class Sequence;

    struct Guard {
        std::uint32_t index;
        std::uint32_t generation;
    };

    using SharedCallback = std::shared_ptr<const std::function<void()>>;

    static TweenManager* FromId(std::uint32_t id);
    static TweenRecord* Lookup(const TweenId& id);
    TweenId MakeId(std::uint32_t index) const;
    std::uint32_t Allocate();
    bool Alive(Guard g) const;

    // Each of these returns false once a callback has ended the root tween `root`.
    bool Invoke(const SharedCallback& callback, Guard root);
    bool InvokePlain(const std::function<void()>& fn, Guard root);
    bool Begin(std::uint32_t index, bool silent, Guard root);
    bool Render(std::uint32_t index, double time, bool silent, Guard root);
    bool RenderTween(std::uint32_t index, double time, bool silent, Guard root);
    bool RenderSequence(std::uint32_t index, double time, bool silent, Guard root);
    /// Plays a sequence's timeline from `from` to `to` (either way); `inclusive` also takes the
    /// items sitting exactly at `from`.
    bool Move(std::uint32_t index, double from, double to, bool inclusive, bool silent, Guard root);
    bool IsDone(const TweenRecord& r) const;

    void InvokeDetached(const SharedCallback& callback);
    void KillRecord(std::uint32_t index, bool complete);
    void CompleteRecord(std::uint32_t index);
    /// Ends a tween and everything nested in it; OnKill runs when `runCallbacks`.
    void Finish(std::uint32_t index, bool runCallbacks);
    void CollectTree(std::uint32_t index, std::vector<std::uint32_t>& out) const;
    void Compact();
    void MarkListsDirty() { listsDirty_ = true; }
    void Reclaim();

    std::uint32_t id_;
    std::deque<TweenRecord> records_;  // deque: slots stay put while callbacks add more
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;     // top-level tweens being advanced
    std::vector<std::uint32_t> pending_;    // made since the last Update began
    std::vector<std::uint32_t> graveyard_;  // ended, cleared once no callback runs
    int callbackDepth_ = 0;
    bool listsDirty_ = false;  // a listed tween ended or was nested since the last Compact
    bool updating_ = false;
};

}  // namespace engine
