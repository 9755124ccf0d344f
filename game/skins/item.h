#pragma once

#include <cstdint>
#include <string>

#include "game/chain/sprite_pair.h"

namespace game {

/// What a skin dresses: the balls or the launcher.
enum class ItemKind { Ball, Gun };

/// One skin (assets/items.json, read by SkinsCatalog). `categoryId` is the page it is shown
/// on. A ball's Background goes on the ball's body (tinted with the value's colour) and its
/// Foreground over it; a gun's Background lies on the launcher's base and its Foreground is
/// the barrel. An empty Foreground draws nothing. Each kind's first item is always owned.
class Item {
public:
    static constexpr const char* kFile = "items.json";

    std::string itemName;
    std::int32_t itemId = 0;
    std::int32_t categoryId = 0;
    ItemKind kind = ItemKind::Ball;
    SpritePair spritePair;

    const std::string& Name() const { return itemName; }
    std::int32_t ItemId() const { return itemId; }
    std::int32_t CategoryId() const { return categoryId; }
    const SpritePair& GetSpritePair() const { return spritePair; }
    /// The unlock flag, stored under the bare id ("12" for item 12).
    bool IsUnlocked() const;
    void SetUnlocked(bool value) const;
};

}  // namespace game
