#pragma once

#include <cstdint>
#include <string>

namespace game {

/// Typed save and read over the preferences store; booleans are kept as 1 and 0.
/// A string literal picks the string overloads (not bool), thanks to the `const char*` ones.
class ExtendedPrefs {
public:
    ExtendedPrefs() = delete;

    /// Stores the integer.
    static void Save(const std::string& key, std::int32_t value);
    /// Stores the string.
    static void Save(const std::string& key, const std::string& value);
    /// Stores the string; nullptr stores "".
    static void Save(const std::string& key, const char* value);
    /// Stores the float.
    static void Save(const std::string& key, float value);
    /// Stores 1 for true, 0 for false.
    static void Save(const std::string& key, bool value);

    /// The stored integer, or the default when absent.
    static std::int32_t Get(const std::string& key, std::int32_t defaultValue);
    /// The stored string, or the default when absent.
    static std::string Get(const std::string& key, const std::string& defaultValue);
    /// The stored string, or the default when absent (nullptr reads as "").
    static std::string Get(const std::string& key, const char* defaultValue);
    /// The stored float, or the default when absent.
    static float Get(const std::string& key, float defaultValue);
    /// Reads the integer with default 1 or 0; true only when it equals 1 (so 2 reads false).
    static bool Get(const std::string& key, bool defaultValue);
};

}  // namespace game
