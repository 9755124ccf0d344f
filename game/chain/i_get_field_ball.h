#pragma once

#include <cstdint>

namespace game {

/// Where a ball entering the chain path takes its first value.
class IGetFieldBall {
public:
    virtual ~IGetFieldBall() = default;
    virtual std::int32_t Grab() = 0;
};

}  // namespace game
