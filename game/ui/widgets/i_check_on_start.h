#pragma once

namespace game {

/// A component that re-applies its stored state when its screen starts.
class ICheckOnStart {
public:
    virtual ~ICheckOnStart() = default;
    virtual void Check() = 0;
};

}  // namespace game
