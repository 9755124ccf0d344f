#pragma once

#include "engine/core/component.h"

namespace game {

/// A scene that holds one shows only Russian or English: on creation it switches the texts to
/// Russian on a Russian device and to English on any other, and refreshes every LocalizedText.
class LocalizationManager : public engine::Component {
public:
    void Awake() override;
};

}  // namespace game
