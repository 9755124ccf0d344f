/*
 * Reads and writes experience and level straight through the preferences store. Gains pass through
 * AddExp, which reports the old value, stores the new one and moves to the next level at 100.
 * Return undoes a gain using that reported value.
 */
#include "game/economy/exp_store.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/prefs/preferences_store.h"
#include "game/economy/prefs_keys.h"

namespace game {

namespace {
// Widened first, because the absolute value of the smallest 32-bit integer does not fit in 32
// bits. A negative count therefore acts like a positive one.
std::int64_t Amount(std::int32_t count) {
    return std::llabs(static_cast<std::int64_t>(count));
}
std::int32_t Saturated(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

void ExpStore::SetExp(std::int32_t value) {
    if (value == engine::Prefs::GetInt(PrefsKeys::Exp)) return;
    engine::Prefs::Set(PrefsKeys::Exp, value);
    onChange.Raise();
}

void ExpStore::SetLevel(std::int32_t value) {
    if (value == engine::Prefs::GetInt(PrefsKeys::PlayerLevel)) return;
    engine::Prefs::Set(PrefsKeys::PlayerLevel, value);
}

void ExpStore::AddExp(std::int32_t count) {
    // Must come before the change, as Return needs the value from before the gain.
    if (memorizeEvent) memorizeEvent(GetExp(), this);
    SetExp(Saturated(GetExp() + Amount(count)));
    // From 95, a gain of 14 stores 109, then the level rises and experience becomes 0.
    if (GetExp() >= kExpPerLevel) AddLevel();
}

void ExpStore::AddLevel() {
    SetLevel(Saturated(static_cast<std::int64_t>(GetLevel()) + 1));
    // The level is written first, so listeners woken by this reset already read the new one.
    SetExp(0);
}

void ExpStore::DecExp(std::int32_t count) {
    std::int64_t exp = GetExp();
    // A cost above the current experience changes nothing, so the result never drops below 0.
    if (exp < Amount(count)) return;
    SetExp(static_cast<std::int32_t>(exp - Amount(count)));
}

std::int32_t ExpStore::GetExp() const {
    return engine::Prefs::GetInt(PrefsKeys::Exp);
}

std::int32_t ExpStore::GetLevel() const {
    return engine::Prefs::GetInt(PrefsKeys::PlayerLevel);
}

engine::ListenerId ExpStore::AddListener(std::function<void()> listener) {
    return onChange.Add(std::move(listener));
}

void ExpStore::RemoveListener(engine::ListenerId id) {
    onChange.Remove(id);
}

void ExpStore::MemorizeListener(MemorizeListener_ listener) {
    memorizeEvent = std::move(listener);
}

// After the gain from 95 that ended at 0, Return(95) finds 0 < 95, takes the level back by one and
// restores 95.
void ExpStore::Return(std::int32_t value) {
    // Never below the first level, whatever a hand-edited store holds.
    if (GetExp() < value)
        SetLevel(std::max(1, Saturated(static_cast<std::int64_t>(GetLevel()) - 1)));
    SetExp(value);
}

void ExpStore::AddTest() {
    AddExp(14);
}

}  // namespace game
