#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class UIText;
}

namespace game {

/// The best-score label: "<BestScore> <n>", refreshed every time it is enabled.
class BestScoreUI : public engine::Component {
public:
    engine::WeakRef<engine::UIText> text;

    void OnEnable() override;
};

}  // namespace game
