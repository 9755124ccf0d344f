/*
 * Keeps ownership and the worn id in the preference store, while the item list stays in memory.
 * Queries read the store on each call, so they reflect the latest write. Changes go through
 * UnlockSkinContent and SetCurrentSkin, which pair the write with events for the scene and for
 * listeners. Start settles ownership first and only then announces the worn pair.
 */
#include "game/skins/content_manager.h"

#include "engine/prefs/preferences_store.h"

namespace game {

const Item* ContentManager::GetSkinById(std::int32_t id) const {
    for (const Item& item : skins)
        if (item.itemId == id) return &item;
    return nullptr;
}

void ContentManager::UnlockSkinContent(std::int32_t contentId) {
    const Item* item = GetSkinById(contentId);
    if (!item) return;
    // Raised before the flag is written, so a listener that asks IsUnlocked for this id still gets
    // the earlier answer.
    onUnlockSkin.Raise(contentId);
    item->SetUnlocked(true);
}

bool ContentManager::IsUnlocked(std::int32_t contentId) const {
    const Item* item = GetSkinById(contentId);
    return item && item->IsUnlocked();
}

std::int32_t ContentManager::GetCurrentSkin() const {
    // The default is only returned, not stored: until a choice is saved, the worn id follows
    // whatever item stands first, or is 0 for an empty list.
    return engine::Prefs::GetInt(currentKey, skins.empty() ? 0 : skins.front().itemId);
}

void ContentManager::SetCurrentSkin(std::int32_t id) {
    // Wearing the worn id again raises no events. Ownership is not checked here; Skins::OnClick
    // does that before calling.
    if (id == GetCurrentSkin()) return;
    // Stored before the events, because listeners read the id back through GetCurrentSkin.
    engine::Prefs::SetInt(currentKey, id);
    onChooseSkin.Raise(id);
    onCurrentSkinChange.Raise();
    onChangeSkinSpritePair.Raise(GetCurrentSpriteSkin());
}

engine::ListenerId ContentManager::AddListener(std::function<void()> listener) {
    return onCurrentSkinChange.Add(std::move(listener));
}

void ContentManager::RemoveListener(engine::ListenerId id) {
    onCurrentSkinChange.Remove(id);
}

SpritePair ContentManager::GetCurrentSpriteSkin() const {
    const Item* item = GetSkinById(GetCurrentSkin());
    return item ? item->spritePair : SpritePair{};
}

bool ContentManager::IsAllSkinOpen() const {
    for (const Item& item : skins)
        if (!item.IsUnlocked()) return false;
    // An empty list also counts as fully open.
    return true;
}

std::vector<std::int32_t> ContentManager::OwnedIds() const {
    std::vector<std::int32_t> ids;
    for (const Item& item : skins)
        if (item.IsUnlocked()) ids.push_back(item.itemId);
    return ids;
}

void ContentManager::Start() {
    if (!skins.empty() && !skins.front().IsUnlocked()) UnlockSkinContent(skins.front().itemId);
    if (test) {
        for (const Item& item : skins)
            if (!item.IsUnlocked()) UnlockSkinContent(item.itemId);
    }
    // A stored id that matches no item applies nothing: what is drawn stays as it is.
    if (GetSkinById(GetCurrentSkin())) onChangeSkinSpritePair.Raise(GetCurrentSpriteSkin());
}

}  // namespace game
