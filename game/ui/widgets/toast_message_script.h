#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

/// The bridge to the platform's short message. On a phone it reaches the native toast (on the
/// platform's UI thread); on the desktop the game draws it (engine::Toast's presenter).
class ToastMessageScript : public engine::Component {
public:
    /// Shows `text` as a short message.
    void showToastOnUiThread(const std::string& text);
};

}  // namespace game
