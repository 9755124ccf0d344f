/*
 * Builds a sequence's timeline by appending items to its record. Editable guards the changes,
 * seqLength tracks where the next Append goes, and lastInsertAt tracks where the next Join goes.
 * Items stay in call order here; TweenManager sorts them by time when the sequence begins.
 */
#include "engine/tween/sequence.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_record.h"

namespace engine {

namespace {

// A sequence can be built until it first advances and while it is not inside another one.
TweenRecord* Editable(TweenRecord* s) {
    if (!s || !s->isSequence) return nullptr;
    if (s->nested || s->advanced || s->started) {
        Log::Warning("Tween: a sequence that plays or is nested cannot be changed");
        return nullptr;
    }
    return s;
}

}  // namespace

Sequence Sequence::Add(double at, const TweenHandle& tween) {
    TweenRecord* s = Editable(Record());
    if (!s) return *this;
    TweenRecord* c = TweenManager::Lookup(tween.id());
    // Items and parents are stored as bare slot indexes, which mean something only within one
    // manager, so the two handles must share it.
    if (!c || c == s || tween.id().manager != id_.manager || c->nested || c->advanced ||
        c->started) {
        Log::Warning("Tween: only a fresh tween of the same world can join a sequence");
        return *this;
    }
    c->nested = true;
    c->parent = id_.index;
    // The child may already be in the manager's update lists, and the next Compact drops it from
    // them.
    TweenManager::FromId(id_.manager)->MarkListsDirty();
    if (c->loops < 0) c->loops = 1;  // an endless loop would never let the timeline go on
    // Measured after the loop clamp above, because the item keeps this length from now on.
    double length = c->NestedLength();
    s->items.push_back(SequenceItem{at, length, tween.id().index, {}});
    s->lastInsertAt = at;
    s->seqLength = std::max(s->seqLength, at + length);
    return *this;
}

Sequence Sequence::Append(const TweenHandle& tween) {
    TweenRecord* s = Record();
    return s ? Add(s->seqLength, tween) : *this;
}

Sequence Sequence::Join(const TweenHandle& tween) {
    TweenRecord* s = Record();
    return s ? Add(s->lastInsertAt, tween) : *this;
}

Sequence Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    return Add(std::max(0.0f, atSeconds), tween);
}

Sequence Sequence::AppendInterval(float seconds) {
    if (TweenRecord* s = Editable(Record())) {
        // Join after a wait starts with the wait: at length 2, a 1 s interval leaves Join at 2 and
        // Append at 3.
        s->lastInsertAt = s->seqLength;
        s->seqLength += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) {
    if (TweenRecord* s = Editable(Record())) {
        double d = std::max(0.0f, seconds);
        for (SequenceItem& it : s->items)
            it.at += d;
        s->seqLength += d;
        s->lastInsertAt += d;
    }
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenRecord* s = Editable(Record())) {
        // A callback has no length, so a following Append starts at this same moment.
        s->items.push_back(SequenceItem{s->seqLength, 0, kNoTween, std::move(callback)});
        s->lastInsertAt = s->seqLength;
    }
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (TweenRecord* s = Editable(Record())) {
        double at = std::max(0.0f, atSeconds);
        s->items.push_back(SequenceItem{at, 0, kNoTween, std::move(callback)});
        // A callback beyond the end lengthens the timeline to reach it. lastInsertAt stays put, so
        // Join still lines up with the earlier addition.
        s->seqLength = std::max(s->seqLength, at);
    }
    return *this;
}

}  // namespace engine
