#pragma once

#include <cstdint>

namespace game {

/// Shows a score; the session manager feeds its receivers through it.
class IScoreReciever {
public:
    virtual ~IScoreReciever() = default;

    virtual void SetScore(std::int32_t score) = 0;
};

}  // namespace game
