#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

/// Puts a built-in privacy text into its object's UI text at start.
class PrivacyPolicyLocalizedText : public engine::Component {
public:
    bool ToUpper = false;
    std::string key;

    void Start() override;
};

}  // namespace game
