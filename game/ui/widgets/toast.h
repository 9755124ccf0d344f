#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/template.h"
#include "game/startup/singleton.h"

namespace game {

class ToastMessageScript;

/// Short messages for the whole game: one instance kept across scenes (a second copy destroys
/// itself). The message object comes from its template the first time one is asked for.
class Toast : public Singleton<Toast> {
public:
    /// Builds the object holding the ToastMessageScript.
    engine::Template messageTemplate;
    /// The message object once made.
    engine::WeakRef<ToastMessageScript> message;

    /// Shows `text` as a short message, making the message object first if none exists.
    void CallToast(const std::string& text);
    /// A message to see that toasts work.
    void Test();
};

}  // namespace game
