#pragma once

#include <cstdint>

namespace game {

/// Produces new ball values: for the shooter and for the chain.
class IBallValueGetter {
public:
    virtual ~IBallValueGetter() = default;
    virtual std::int32_t GetShootBallValue() = 0;
    virtual std::int32_t GetFieldBallValue() = 0;
};

}  // namespace game
