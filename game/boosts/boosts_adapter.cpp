/*
 * Routes a static notification carrying a boost kind to the first matching entry of this
 * component, and answers static duration queries from the same entries. Start registers both and
 * OnDestroy withdraws them. In between, someBoostActive admits one launch until that boost's end
 * callback clears it.
 */
#include "game/boosts/boosts_adapter.h"

#include "engine/core/log.h"
#include "game/boosts/boost.h"

namespace game {

engine::Notification<std::int32_t> BoostsAdapter::BoostCall;
BoostsAdapter::OnGetDuration BoostsAdapter::onGetDuration;

namespace {
// The adapter whose GetDurationByBoostIndex onGetDuration holds, so that a dying adapter
// clears only its own.
const BoostsAdapter* durationOwner = nullptr;
}  // namespace

float BoostsAdapter::DurationOf(std::int32_t kind) {
    return onGetDuration ? onGetDuration(kind) : 0.0f;
}

void BoostsAdapter::Start() {
    // The listener and the duration function hold a plain pointer to this adapter, so both must be
    // withdrawn before it dies.
    callListener_ = BoostCall.Add([this](std::int32_t kind) { CallBoost(kind); });
    subscribed_ = true;
    onGetDuration = [this](std::int32_t kind) { return GetDurationByBoostIndex(kind); };
    durationOwner = this;
}

void BoostsAdapter::OnDestroy() {
    if (subscribed_) BoostCall.Remove(callListener_);
    subscribed_ = false;
    // If another adapter started before this one is destroyed, the lookup is already its own, and
    // clearing it would make that adapter's durations read 0.
    if (durationOwner == this) {
        onGetDuration = nullptr;
        durationOwner = nullptr;
    }
}

const BoostsAdapter::BoostInfo* BoostsAdapter::Find(std::int32_t index) const {
    for (const BoostInfo& info : boosts) {
        if (info.Index == index) return &info;
    }
    return nullptr;
}

float BoostsAdapter::GetDurationByBoostIndex(std::int32_t index) const {
    const BoostInfo* info = Find(index);
    game::Boost* boost = info ? info->Boost.Get() : nullptr;
    return boost ? boost->GetDuration() : 0.0f;
}

void BoostsAdapter::CallBoost(std::int32_t index) {
    const BoostInfo* info = Find(index);
    game::Boost* boost = info ? info->Boost.Get() : nullptr;
    // One boost at a time: a second one merged meanwhile is lost.
    if (!boost || someBoostActive) return;
    // Set before Launch, so a boost that finishes inside the call still leaves the flag cleared.
    someBoostActive = true;
    engine::Log::Info(engine::Format("Boost {0}", index));
    engine::WeakRef<BoostsAdapter> self(this);
    boost->Launch([self] {
        if (BoostsAdapter* adapter = self.Get()) adapter->someBoostActive = false;
    });
}

}  // namespace game
