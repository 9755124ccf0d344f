/*
 * Makes the message object on first use, then passes each text to it.
 */
#include "game/ui/widgets/toast.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/ui/widgets/toast_message_script.h"

namespace game {

void Toast::CallToast(const std::string& text) {
    // This also holds once the made object is gone, so the next call builds another.
    if (!message.Get() && messageTemplate) {
        engine::GameObject* made =
            gameObject().world().Instantiate(messageTemplate, &gameObject().transform());
        if (made) message.Reset(made->GetComponent<ToastMessageScript>());
    }
    if (ToastMessageScript* m = message.Get()) m->showToastOnUiThread(text);
}

void Toast::Test() {
    CallToast("Test");
}

}  // namespace game
