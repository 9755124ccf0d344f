#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

class GameObject;
class World;

/// A named factory that builds an object tree; fields holding one are named `...Template`.
struct Template {
    std::string name;
    std::function<GameObject*(World&)> build;

    Template() = default;
    Template(std::string n, std::function<GameObject*(World&)> b)
        : name(std::move(n)), build(std::move(b)) {}
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
