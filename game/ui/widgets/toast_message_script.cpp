/*
 * Hands the text on to engine::Toast and keeps nothing itself.
 */
#include "game/ui/widgets/toast_message_script.h"

#include "engine/platform/toast.h"

namespace game {

void ToastMessageScript::showToastOnUiThread(const std::string& text) {
    engine::Toast::Show(text);
}

}  // namespace game
