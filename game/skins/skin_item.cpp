/*
 * Fills one grid cell from an Item and switches its parts on or off by ownership. The worn marker
 * is set separately through SetCurrent, because it depends on the whole grid's choice.
 */
#include "game/skins/skin_item.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/skins/item.h"

namespace game {

namespace {
// An unassigned or destroyed part is skipped, so a cell may lack some of them.
void Show(const engine::WeakRef<engine::GameObject>& o, bool value) {
    if (engine::GameObject* g = o.Get()) g->SetActive(value);
}
}  // namespace

void SkinItem::SetSkinData(const Item& item) {
    itemID = item.itemId;
    if (engine::Image* f = fore.Get()) {
        f->sprite = item.spritePair.Foreground;
        // An image without a sprite would fill its box: an empty picture draws nothing.
        f->SetEnabled(static_cast<bool>(item.spritePair.Foreground));
    }
    if (engine::Image* b = back.Get()) {
        b->sprite = item.spritePair.Background;
        b->SetEnabled(static_cast<bool>(item.spritePair.Background));
    }
    // Read once, so the preview and the lock parts cannot disagree.
    bool owned = item.IsUnlocked();
    Show(preview, owned);
    Show(inactiveBackground, !owned);
    Show(lockIcon, !owned);
}

void SkinItem::SetCurrent(bool value) {
    Show(currentIcon, value);
}

}  // namespace game
