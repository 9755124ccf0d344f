#pragma once

#include <string>

namespace game {

/// Holds the name of the screen the player is on; analytics reports it with every event.
class ICurrentScreen {
public:
    virtual ~ICurrentScreen() = default;

    virtual std::string GetCurrentScreen() const = 0;
    virtual void SetCurrentScreen(const std::string& name) = 0;
};

}  // namespace game
