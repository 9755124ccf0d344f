#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/notification.h"
#include "game/chain/sprite_pair.h"

namespace game {

class Item;
class SkinItem;

/// The grid of skins as others see it.
class ISkins {
public:
    virtual ~ISkins() = default;

    /// The cell showing that item (matched by id), or nothing.
    virtual SkinItem* GetSkinItem(const Item& item) = 0;
    /// Reloads the items and refreshes the cells.
    virtual void UpdateSkins() = 0;
    /// As a tap on that item's cell.
    virtual void Choose(std::int32_t id) = 0;
    /// The current item's pair (empty when the current id matches no item).
    virtual SpritePair GetCurrentSkinObject() const = 0;
    /// Hears the current item's pair after every choice.
    virtual engine::ListenerId AddChooseListener(std::function<void(const SpritePair&)> l) = 0;
    virtual void RemoveChooseListener(engine::ListenerId id) = 0;
};

}  // namespace game
