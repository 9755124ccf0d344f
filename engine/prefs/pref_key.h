#pragma once

#include <string>

namespace engine {

/// A preference key together with the type of its value and the value it reads as while
/// absent, so that every reader of the key gets the same default.
template <class T>
struct PrefKey {
    std::string name;
    T defaultValue{};

    /// A key still stands where a plain key string is expected.
    operator const std::string&() const { return name; }
    /// For callers that take plain C strings; valid while the key lives.
    operator const char*() const { return name.c_str(); }
};

}  // namespace engine
