/*
 * Calls Check once, at start and in list order, on the listed components that implement
 * ICheckOnStart.
 */
#include "game/ui/widgets/ui_checker.h"

#include "game/economy/interface_tools.h"
#include "game/ui/widgets/i_check_on_start.h"

namespace game {

void UIChecker::Start() {
    for (auto& slot : needValidate) {
        if (auto* check = InterfaceTools::GetInteface<ICheckOnStart>(slot)) check->Check();
    }
}

}  // namespace game
