#pragma once

#include <cstdint>

namespace game {

/// Where a ball loaded into the shooter takes its first value.
class IGetPlayerBall {
public:
    virtual ~IGetPlayerBall() = default;
    virtual std::int32_t Grab() = 0;
};

}  // namespace game
