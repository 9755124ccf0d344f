#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/level/i_score_reciever.h"

namespace engine {
class UIText;
}

namespace game {

/// The score counter; the session manager feeds it.
class ScoreUI : public engine::Component, public IScoreReciever {
public:
    engine::WeakRef<engine::UIText> text;

    /// Shows `score` as decimal text.
    void SetScore(std::int32_t score) override;
};

}  // namespace game
