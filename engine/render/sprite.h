#pragma once

#include <string>

namespace engine {

/// A picture by name. The backend resolves the name: first a procedurally drawn sprite
/// ("ball", "glow", "hole", "ring", "square", "rounded", "circle", ...), then a PNG under
/// assets/sprites/<name>.png. An empty name draws nothing.
struct Sprite {
    std::string name;

    Sprite() = default;
    explicit Sprite(std::string n) : name(std::move(n)) {}
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Sprite&) const = default;
};

}  // namespace engine
