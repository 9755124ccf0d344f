#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class UIText;
}

namespace game {

class LevelTarget;

/// The level number label: "<Level> <n>", filled when it starts.
class UILevel : public engine::Component {
public:
    engine::WeakRef<LevelTarget> target;
    engine::WeakRef<engine::UIText> level;
    /// On the end screen: the counter has already advanced past the level just played.
    bool isEndGame = false;

    /// The localised word "Level", a blank and `number`.
    static std::string LevelText(std::int32_t number);

    void Start() override;
};

}  // namespace game
