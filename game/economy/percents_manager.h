#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"
#include "game/economy/i_percent.h"
#include "game/economy/percent_item.h"

namespace game {

class IExp;

/// Owner of the percent progression: the items in earning order and the index of the one
/// being earned ("PercentsManager.Current."), which only grows. The bar's fill is the
/// experience of the bound store.
class PercentsManager : public engine::Component, public IPercent {
public:
    /// The items, in earning order.
    std::vector<PercentItem> tricks;
    /// `tricks` seen as IManagingPart, built at start.
    std::vector<IManagingPart*> managingParts;
    /// Slot of the experience store (IExp).
    engine::WeakRef<engine::Component> experience;
    /// Every item is unlocked (raised at start).
    engine::SceneEvent<> onAllOpen;
    /// The item with this id is now the one being earned.
    engine::SceneEvent<std::int32_t> onChooseTrick;
    /// The item with this id was unlocked.
    engine::SceneEvent<std::int32_t> onUnlockTrick;
    /// Items unlocked without being earned, from the first.
    std::int32_t availableAtStartTricksCount = 0;
    /// Unlocks everything at start, for trying the list out.
    bool test = false;

    /// Builds the list, gives the free items, and reports when everything is unlocked.
    void Start() override;

    bool IsAllUnlocked() const override;
    std::vector<IManagingPart*> GetOpenedTricks() const override;
    std::vector<IManagingPart*> GetTricks() const override { return managingParts; }
    float GetProgressForTrick(const IManagingPart* item) const override;
    /// Unlocks `item` as the latest unlocked one; an item already unlocked keeps its order.
    void OpenTrick(IManagingPart* item) override;
    std::int32_t GetCurrentTrick() const override;

    /// The bar was filled: the next item becomes the one being earned.
    void NextTrick();
    /// Unlocks the item most recently earned (the one before the current index), if any.
    void OpenTrick();
    bool IsTrickUnlocked(const IManagingPart* item) const;
    /// The first locked item at or after the current index, or none.
    IManagingPart* GetNextLockedTrick() const;
    /// The last unlocked item before the current index, or none.
    IManagingPart* GetLastOpenedTrick() const;

private:
    void SetCurrentTrick(std::int32_t index);
    std::int32_t Count() const { return static_cast<std::int32_t>(managingParts.size()); }
    std::int32_t IndexOf(const IManagingPart* item) const;
};

}  // namespace game
