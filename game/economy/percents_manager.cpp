/*
 * Moves a saved index along the item list and unlocks the items it passes. Start builds
 * managingParts, which the other methods work on, so it has to run before them. The index and the
 * unlock flags are separate state: NextTrick only advances the index and OpenTrick only unlocks,
 * so earning an item takes both calls. An index equal to Count() means that nothing is left to
 * earn.
 */
#include "game/economy/percents_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/prefs/preferences_store.h"
#include "game/economy/i_exp.h"
#include "game/economy/interface_tools.h"
#include "game/economy/prefs_keys.h"

namespace game {

void PercentsManager::Start() {
    managingParts.clear();
    // The pointers lead into tricks itself, so adding or removing items there after Start would
    // leave them dangling.
    for (PercentItem& item : tricks)
        managingParts.push_back(&item);
    availableAtStartTricksCount = std::clamp(availableAtStartTricksCount, 0, Count());
    // Items already unlocked are skipped, so a restart does not give them again. On a fresh save
    // with a count of 2, items 0 and 1 are opened and the index ends at 2.
    for (std::int32_t i = 0; i < availableAtStartTricksCount; ++i) {
        if (managingParts[static_cast<std::size_t>(i)]->GetUnlocked()) continue;
        std::int32_t current = GetCurrentTrick();
        if (current >= Count()) break;
        OpenTrick(managingParts[static_cast<std::size_t>(current)]);
        NextTrick();
    }
    if (test) {
        for (IManagingPart* item : managingParts)
            OpenTrick(item);
    }
    if (IsAllUnlocked()) onAllOpen.Invoke();
}

std::int32_t PercentsManager::GetCurrentTrick() const {
    // A hand-edited index outside the list reads as its nearest end.
    return std::clamp(engine::Prefs::GetInt(PrefsKeys::PercentsManagerCurrent), 0, Count());
}

void PercentsManager::SetCurrentTrick(std::int32_t index) {
    if (index == engine::Prefs::GetInt(PrefsKeys::PercentsManagerCurrent)) return;
    index = std::clamp(index, 0, Count());
    engine::Prefs::Set(PrefsKeys::PercentsManagerCurrent, index);
    // At Count() there is no item to announce, and indexing the list would run past its end.
    if (index < Count())
        onChooseTrick.Invoke(managingParts[static_cast<std::size_t>(index)]->GetId());
}

void PercentsManager::NextTrick() {
    SetCurrentTrick(GetCurrentTrick() + 1);
    engine::Log::Info(engine::Format("NextTrick {0}", GetCurrentTrick()));
}

// An empty list counts as all unlocked, so Start raises onAllOpen for it too.
bool PercentsManager::IsAllUnlocked() const {
    return std::all_of(managingParts.begin(), managingParts.end(),
                       [](const IManagingPart* p) { return p->GetUnlocked(); });
}

std::vector<IManagingPart*> PercentsManager::GetOpenedTricks() const {
    std::vector<IManagingPart*> out;
    for (IManagingPart* p : managingParts) {
        if (p->GetUnlocked()) out.push_back(p);
    }
    return out;
}

std::int32_t PercentsManager::IndexOf(const IManagingPart* item) const {
    auto it = std::find(managingParts.begin(), managingParts.end(), item);
    return it == managingParts.end() ? -1 : static_cast<std::int32_t>(it - managingParts.begin());
}

// Items before the index read 1, later or unknown ones 0. The current one takes the stored
// experience as a percentage: 45 reads 0.45.
float PercentsManager::GetProgressForTrick(const IManagingPart* item) const {
    std::int32_t index = IndexOf(item);
    std::int32_t current = GetCurrentTrick();
    if (index < 0 || index > current) return 0;
    if (index < current) return 1;
    IExp* exp = InterfaceTools::GetInteface<IExp>(experience);
    return exp ? std::clamp(static_cast<float>(exp->GetExp()) / 100.0f, 0.0f, 1.0f) : 0.0f;
}

void PercentsManager::OpenTrick(IManagingPart* item) {
    // Unlocking twice would give the item a second, later order.
    if (!item || item->GetUnlocked()) return;
    // The order is the number of items unlocked before this one: with two open, the third gets 2.
    item->Unlock(static_cast<std::int32_t>(GetOpenedTricks().size()));
    onUnlockTrick.Invoke(item->GetId());
}

// Relies on NextTrick having moved the index past the earned item: at index 3 this opens item 2,
// and at 0 nothing has been earned.
void PercentsManager::OpenTrick() {
    std::int32_t current = GetCurrentTrick();
    if (current <= 0) return;
    OpenTrick(managingParts[static_cast<std::size_t>(current - 1)]);
}

bool PercentsManager::IsTrickUnlocked(const IManagingPart* item) const {
    return item && item->GetUnlocked();
}

IManagingPart* PercentsManager::GetNextLockedTrick() const {
    for (std::int32_t i = GetCurrentTrick(); i < Count(); ++i) {
        if (!managingParts[static_cast<std::size_t>(i)]->GetUnlocked())
            return managingParts[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

IManagingPart* PercentsManager::GetLastOpenedTrick() const {
    for (std::int32_t i = GetCurrentTrick() - 1; i >= 0; --i) {
        if (managingParts[static_cast<std::size_t>(i)]->GetUnlocked())
            return managingParts[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

}  // namespace game
