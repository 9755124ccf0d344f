/*
 * Looks up the three slots' interfaces on each call and, at start, unlocks the skin with id 0 when
 * the content has it locked, then refreshes the grid.
 */
#include "game/skins/buy_module_base.h"

#include "game/economy/i_money.h"
#include "game/economy/interface_tools.h"
#include "game/skins/i_content.h"
#include "game/skins/i_skins.h"

namespace game {

IMoney* BuyModuleBase::Money() const {
    return InterfaceTools::GetInteface<IMoney>(money);
}

IContent* BuyModuleBase::Content() const {
    return InterfaceTools::GetInteface<IContent>(container);
}

ISkins* BuyModuleBase::Grid() const {
    return InterfaceTools::GetInteface<ISkins>(skins);
}

void BuyModuleBase::Start() {
    IContent* content = Content();
    // Content without an item 0 (the guns) has nothing to unlock here.
    if (!content || content->IsUnlocked(0)) return;
    // IsUnlocked(0) alone cannot tell a locked item from an absent one, so the list is searched.
    bool hasZero = false;
    for (const Item& item : content->GetAllSkins())
        hasZero = hasZero || item.itemId == 0;
    if (!hasZero) return;
    content->UnlockSkinContent(0);
    if (ISkins* grid = Grid()) grid->UpdateSkins();
}

}  // namespace game
