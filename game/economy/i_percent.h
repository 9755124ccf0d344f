#pragma once

#include <cstdint>
#include <vector>

namespace game {

class IManagingPart;

/// The percent progression: an ordered list of items earned one after another.
class IPercent {
public:
    virtual ~IPercent() = default;

    /// Every item is unlocked (true for an empty list).
    virtual bool IsAllUnlocked() const = 0;
    /// The unlocked items, in list order.
    virtual std::vector<IManagingPart*> GetOpenedTricks() const = 0;
    /// Every item, in earning order.
    virtual std::vector<IManagingPart*> GetTricks() const = 0;
    /// 1 for an item already earned, the bar's fill for the one being earned, 0 beyond it.
    virtual float GetProgressForTrick(const IManagingPart* item) const = 0;
    /// Unlocks `item` as the latest unlocked one.
    virtual void OpenTrick(IManagingPart* item) = 0;
    /// Index of the item being earned (the item count once all are earned).
    virtual std::int32_t GetCurrentTrick() const = 0;
};

}  // namespace game
