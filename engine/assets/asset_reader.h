#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_error.h"
#include "engine/assets/number_range.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

/// Finds assets by relative path: a file under the override folder (`--assets DIR`) replaces
/// the built-in one of the same path.
class Assets {
public:
    static void SetRoots(const std::string& builtinDir, const std::string& overrideDir = "");
    static const std::string& BuiltinDir();
    /// Full path of the file that serves `relativePath`, or "" when neither folder has it.
    static std::string Resolve(const std::string& relativePath);
    static bool Exists(const std::string& relativePath) { return !Resolve(relativePath).empty(); }
    /// A name that stays one file inside its folder when a loader adds the folder and the
    /// suffix: not empty, no '/' or '\\', no control characters, not starting with '.'.
    static bool IsPlainName(std::string_view name);
    /// File names (not paths) in a folder of both roots, sorted, without duplicates.
    static std::vector<std::string> List(const std::string& relativeDir);
    /// The file's bytes. Throws AssetError on a missing, unreadable or oversized file.
    static std::string ReadText(const std::string& relativePath);
    /// ReadText then ParseJson.
    static nlohmann::json ReadJson(const std::string& relativePath);

    /// Every JSON read of the game goes through these two: a syntax error, a number beyond a
    /// double and nesting deeper than JsonShapeCheck::kMaxDepth are one-line AssetErrors
    /// naming `file` and the field, before any tree is built.
    static nlohmann::json ParseJson(std::string_view text, const std::string& file);
    /// ParseJson keeping the objects' key order (the locales table lists languages in order).
    static nlohmann::ordered_json ParseOrderedJson(std::string_view text, const std::string& file);

    /// Larger asset files are refused: nothing the game reads comes near it.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;
};

/// Reads fields of a JSON object, naming the file and the field path in every error.
class JsonReader {
public:
    JsonReader(std::string file, const nlohmann::json& value, std::string path = "");

    const std::string& File() const { return file_; }
    const std::string& Path() const { return path_; }
    const nlohmann::json& Value() const { return *value_; }
    bool Has(const std::string& key) const;

    /// Any number a float can hold; use the NumberRange forms for tunables.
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

    /// Numbers within `range`, else "<file>: <field>: <v> is outside <min> to <max> (<help>)".
    float Float(const std::string& key, const NumberRange& range) const;
    int Int(const std::string& key, const NumberRange& range) const;
    float Float(const std::string& key, float fallback, const NumberRange& range) const;
    int Int(const std::string& key, int fallback, const NumberRange& range) const;
    /// A point both of whose coordinates lie in `range`.
    Vector2 ReadVector2(const std::string& key, const NumberRange& range) const;

    JsonReader Object(const std::string& key) const;
    std::vector<JsonReader> Array(const std::string& key) const;
    /// This value read as an element: for arrays of plain values.
    float AsFloat() const;
    int AsInt() const;
    Color AsColor() const;
    Vector2 AsVector2() const;
    float AsFloat(const NumberRange& range) const;
    int AsInt(const NumberRange& range) const;
    Vector2 AsVector2(const NumberRange& range) const;

    /// Throws AssetError "<file>: <path.key>: <what>".
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const;

private:
    const nlohmann::json& Field(const std::string& key, const char* expected) const;
    float CheckedFloat(const std::string& key, const nlohmann::json& v) const;
    int CheckedInt(const std::string& key, const nlohmann::json& v) const;
    void CheckRange(const std::string& key, double v, const NumberRange& range) const;
    std::string FieldPath(const std::string& key) const;

    std::string file_;
    const nlohmann::json* value_;
    std::string path_;
};

}  // namespace engine
