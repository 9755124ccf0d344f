#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/scene_event.h"
#include "engine/prefs/pref_key.h"
#include "game/chain/sprite_pair.h"
#include "game/skins/i_content.h"

namespace game {

/// Owns one kind of skin: the items, which are owned (flags under the bare ids) and which one
/// is worn (`currentKey`). The first item is always owned. At start it announces the worn
/// pair, so the stored skin is applied again.
class ContentManager : public engine::Component, public IContent {
public:
    /// Every item in order; the first is always owned.
    std::vector<Item> skins;
    /// Unlocks every item at start.
    bool test = false;
    /// Where the worn id is kept; "CurrentSkin" for the balls. Read with the first item's id
    /// as its default, so a fresh install wears the first item.
    std::string currentKey = "CurrentSkin";

    /// After the worn skin changed.
    engine::Notification<> onCurrentSkinChange;
    /// The worn pair, at start and after every change.
    engine::SceneEvent<SpritePair> onChangeSkinSpritePair;
    engine::SceneEvent<std::int32_t> onChooseSkin;
    engine::SceneEvent<std::int32_t> onUnlockSkin;

    std::vector<Item>& GetAllSkins() override { return skins; }
    void UnlockSkinContent(std::int32_t contentId) override;
    bool IsUnlocked(std::int32_t contentId) const override;
    std::int32_t GetCurrentSkin() const override;
    void SetCurrentSkin(std::int32_t id) override;
    engine::ListenerId AddListener(std::function<void()> listener) override;
    void RemoveListener(engine::ListenerId id) override;

    /// The item with that id, or nothing.
    const Item* GetSkinById(std::int32_t id) const;
    /// The worn item's pair; empty when the worn id matches no item.
    SpritePair GetCurrentSpriteSkin() const;
    /// Every item owned.
    bool IsAllSkinOpen() const;
    /// The owned ids, in list order.
    std::vector<std::int32_t> OwnedIds() const;

    void Start() override;
};

}  // namespace game
