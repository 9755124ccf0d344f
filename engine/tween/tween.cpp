/*
 * Implements the handle calls shared by tweens and sequences. A handle holds just an id, so a call
 * first looks up the live record and falls back to doing nothing or a neutral result when there is
 * none. Settings are written straight into the record, where TweenManager reads them on its next
 * advance; some are refused once the tween is nested, advanced or started.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/math/animation_curve.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_record.h"

namespace engine {

TweenRecord* TweenHandle::Record() const {
    return TweenManager::Lookup(id_);
}

bool TweenHandle::IsActive() const {
    return Record() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    TweenRecord* r = Record();
    if (!r) return false;
    // A nested tween plays while its outermost sequence does.
    TweenManager* m = TweenManager::FromId(id_.manager);
    // Pausing applies to the outermost sequence, so climb the parent links and read its flag.
    while (r->nested)
        r = &m->records_[r->parent];
    return !r->paused;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const TweenRecord* r = Record();
    if (!r) return 0;
    double length = r->LoopLength();
    double played = std::max(0.0, r->elapsed - r->delay);
    if (r->loops >= 0) played = std::min(played, length * r->loops);
    if (!includeLoops && length > 0) {
        std::int64_t whole = r->completedLoops;
        // A finished tween reports a full last loop, not 0: with three 1 s loops played, whole is
        // capped at 2 and 3 - 2 = 1.
        if (r->loops >= 0) whole = std::min<std::int64_t>(whole, r->loops - 1);
        played = std::max(0.0, played - length * static_cast<double>(whole));
    }
    return static_cast<float>(played);
}

float TweenHandle::Duration(bool includeLoops) const {
    const TweenRecord* r = Record();
    if (!r) return 0;
    double length = r->LoopLength();
    if (!includeLoops) return static_cast<float>(length);
    // Endless loops of zero length take no time, so they report 0, not infinity.
    if (r->loops < 0) return length > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    return static_cast<float>(length * r->loops);
}

int TweenHandle::CompletedLoops() const {
    const TweenRecord* r = Record();
    return r ? static_cast<int>(std::min<std::int64_t>(r->completedLoops, 1 << 30)) : 0;
}

void TweenHandle::Kill(bool complete) {
    // A record that was found also proves that its manager still exists, so the FromId result can
    // be used directly.
    if (!Record()) return;
    TweenManager::FromId(id_.manager)->KillRecord(id_.index, complete);
}

void TweenHandle::Complete() {
    Kill(true);
}

void TweenHandle::Pause() {
    if (TweenRecord* r = Record(); r && !r->nested) r->paused = true;
}

void TweenHandle::Play() {
    if (TweenRecord* r = Record(); r && !r->nested) r->paused = false;
}

void TweenHandle::ApplyEase(Ease ease) const {
    if (TweenRecord* r = Record()) {
        r->ease = ease;
        // A curve takes precedence over the named ease when the value is worked out, so it has to
        // go for the new ease to show.
        r->curve.reset();
    }
}

void TweenHandle::ApplyCurve(const AnimationCurve& curve) const {
    // The record keeps its own copy, so later edits to the caller's curve do not reach the tween.
    if (TweenRecord* r = Record()) r->curve = std::make_shared<const AnimationCurve>(curve);
}

void TweenHandle::ApplyDelay(float seconds) const {
    // A nested tween's place on its timeline is fixed, and a started wait cannot change.
    if (TweenRecord* r = Record(); r && !r->nested && !r->advanced)
        r->delay = std::max(0.0f, seconds);
}

void TweenHandle::ApplyLoops(int count, LoopType type) const {
    if (TweenRecord* r = Record(); r && !r->nested) {
        r->loops = count < 0 ? -1 : std::max(count, 1);
        r->loopType = type;
    }
}

void TweenHandle::ApplyUpdate(bool unscaled) const {
    if (TweenRecord* r = Record()) r->unscaled = unscaled;
}

void TweenHandle::ApplyRelative(bool relative) const {
    // The flag is read once, when the tween begins and its end value is fixed.
    if (TweenRecord* r = Record(); r && !r->started) r->relative = relative;
}

void TweenHandle::ApplyTarget(Object& target) const {
    if (TweenRecord* r = Record()) r->targetToken = target.Token();
}

void TweenHandle::ApplyLink(Object& owner) const {
    if (TweenRecord* r = Record()) r->linkToken = owner.Token();
}

void TweenHandle::ApplyCallback(Callback which, std::function<void()> fn) const {
    TweenRecord* r = Record();
    if (!r) return;
    // An empty function becomes a null pointer, which the manager skips. Sharing lets the manager
    // hold on to a callback while it runs, even if that callback replaces itself through the
    // handle.
    auto shared = fn ? std::make_shared<const std::function<void()>>(std::move(fn)) : nullptr;
    switch (which) {
        case Callback::Start:
            r->onStart = std::move(shared);
            break;
        case Callback::Update:
            r->onUpdate = std::move(shared);
            break;
        case Callback::Complete:
            r->onComplete = std::move(shared);
            break;
        case Callback::Kill:
            r->onKill = std::move(shared);
            break;
        case Callback::StepComplete:
            r->onStepComplete = std::move(shared);
            break;
    }
}

}  // namespace engine
