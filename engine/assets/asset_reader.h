#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

/// A missing or malformed asset. The message is one line: file, field, what was expected.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Finds assets by relative path: a file under the override folder (`--assets DIR`) replaces
/// the built-in one of the same path.
class Assets {
public:
    static void SetRoots(const std::string& builtinDir, const std::string& overrideDir = "");
    static const std::string& BuiltinDir();
    /// Full path of the file that serves `relativePath`, or "" when neither folder has it.
    static std::string Resolve(const std::string& relativePath);
    static bool Exists(const std::string& relativePath) { return !Resolve(relativePath).empty(); }
    /// File names (not paths) in a folder of both roots, sorted, without duplicates.
    static std::vector<std::string> List(const std::string& relativeDir);
    static std::string ReadText(const std::string& relativePath);
    /// Parses JSON; throws AssetError naming the file on a missing file or a syntax error.
    static nlohmann::json ReadJson(const std::string& relativePath);
};

/// Reads fields of a JSON object, naming the file and the field path in every error.
class JsonReader {
public:
    JsonReader(std::string file, const nlohmann::json& value, std::string path = "");

    const std::string& File() const { return file_; }
    const std::string& Path() const { return path_; }
    const nlohmann::json& Value() const { return *value_; }
    bool Has(const std::string& key) const;

    float Float(const std::string& key) const;
    int Int(const std::string& key) const;
    bool Bool(const std::string& key) const;
    std::string String(const std::string& key) const;
    Color ReadColor(const std::string& key) const;      // [r, g, b, a] in 0..1 or "#RRGGBB(AA)"
    Vector2 ReadVector2(const std::string& key) const;  // [x, y]

    float Float(const std::string& key, float fallback) const;
    int Int(const std::string& key, int fallback) const;
    bool Bool(const std::string& key, bool fallback) const;
    std::string String(const std::string& key, const std::string& fallback) const;

    JsonReader Object(const std::string& key) const;
    std::vector<JsonReader> Array(const std::string& key) const;
    /// This value read as an element: for arrays of plain values.
    float AsFloat() const;
    int AsInt() const;
    Color AsColor() const;
    Vector2 AsVector2() const;

    /// Throws AssetError "<file>: <path.key>: <what>".
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const;

private:
    const nlohmann::json& Field(const std::string& key, const char* expected) const;
    std::string FieldPath(const std::string& key) const;

    std::string file_;
    const nlohmann::json* value_;
    std::string path_;
};

}  // namespace engine
