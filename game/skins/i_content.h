#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/notification.h"
#include "game/skins/item.h"

namespace game {

/// The skins and which of them the player owns and wears.
class IContent {
public:
    virtual ~IContent() = default;

    /// The live item list, not a copy.
    virtual std::vector<Item>& GetAllSkins() = 0;
    /// Owns the item with that id (nothing for an unknown id).
    virtual void UnlockSkinContent(std::int32_t contentId) = 0;
    /// That item's flag; false for an unknown id.
    virtual bool IsUnlocked(std::int32_t contentId) const = 0;
    /// The stored current id.
    virtual std::int32_t GetCurrentSkin() const = 0;
    /// Wears the item with that id (a different id only).
    virtual void SetCurrentSkin(std::int32_t id) = 0;
    /// Hears every change of the current skin; returns the id RemoveListener takes.
    virtual engine::ListenerId AddListener(std::function<void()> listener) = 0;
    virtual void RemoveListener(engine::ListenerId id) = 0;
};

}  // namespace game
