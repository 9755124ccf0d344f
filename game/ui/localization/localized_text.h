#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

/// Puts the text of `key` into every text component of its object: the UI text and the world
/// text. Refreshes on every enable and on UpdateText(); an empty key leaves them untouched.
class LocalizedText : public engine::Component {
public:
    std::string key;
    bool upperCase = false;

    void OnEnable() override { UpdateText(); }
    void UpdateText();
};

}  // namespace game
