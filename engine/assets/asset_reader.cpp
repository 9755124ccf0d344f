/*
 * Finds asset files under two root directories, reads them, parses JSON and hands out typed,
 * checked values. A path is resolved in the override root first and then in the built-in one;
 * ReadJson keeps parsed trees and reuses one while the file's bytes stay the same. A JsonReader is
 * a light view on one node of such a tree, carrying the file name and the path to that node. Its
 * failures go through Fail, which throws an AssetError naming the file and the field.
 */
#include "engine/assets/asset_reader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/assets/json_shape_check.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct Roots {
    std::string builtin = "assets";
    // Empty means there is no override directory.
    std::string override_;
};
// Built on first use, so the roots are ready even for code that runs during static initialisation.
Roots& GetRoots() {
    static Roots r;
    return r;
}
}  // namespace

// Sets both roots together. Trees already parsed need no clearing, because they are stored under
// the resolved path and compared by content.
void Assets::SetRoots(const std::string& builtinDir, const std::string& overrideDir) {
    GetRoots().builtin = builtinDir;
    GetRoots().override_ = overrideDir;
}

const std::string& Assets::BuiltinDir() {
    return GetRoots().builtin;
}

// The fallback works file by file: an override directory may hold just the files it replaces.
// Returns an empty string when neither root has a regular file there; file system errors count as
// not found instead of throwing.
std::string Assets::Resolve(const std::string& relativePath) {
    std::error_code ec;
    if (!GetRoots().override_.empty()) {
        fs::path p = fs::path(GetRoots().override_) / relativePath;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    fs::path p = fs::path(GetRoots().builtin) / relativePath;
    if (fs::is_regular_file(p, ec)) return p.string();
    return "";
}

// Accepts a single file name, not a path. The leading dot test also rules out "." and "..", so
// "level.json" passes while "../level.json" does not. Bytes from 0x80 up are allowed, so UTF-8
// names pass.
bool Assets::IsPlainName(std::string_view name) {
    if (name.empty() || name[0] == '.') return false;
    for (char c : name) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f) return false;
    }
    return true;
}

// Merges both roots: the set gives each name once, in sorted order, even if both directories have
// the file. Names come without the directory, subdirectories are not entered, and a missing
// directory adds nothing.
std::vector<std::string> Assets::List(const std::string& relativeDir) {
    std::set<std::string> names;
    for (const std::string& root : {GetRoots().builtin, GetRoots().override_}) {
        if (root.empty()) continue;
        std::error_code ec;
        fs::path dir = fs::path(root) / relativeDir;
        if (!fs::is_directory(dir, ec)) continue;
        for (auto& e : fs::directory_iterator(dir, ec)) {
            if (e.is_regular_file()) names.insert(e.path().filename().string());
        }
    }
    return {names.begin(), names.end()};
}

std::string Assets::ReadText(const std::string& relativePath) {
    std::string path = Resolve(relativePath);
    if (path.empty()) throw AssetError(relativePath + ": file not found");
    std::error_code ec;
    std::uintmax_t size = fs::file_size(path, ec);
    // Checked before reading, so an oversized file is never loaded into memory. If the size cannot
    // be had, the open below decides.
    if (!ec && size > kMaxFileBytes) {
        throw AssetError(relativePath + ": " + std::to_string(size) + " bytes, more than the " +
                         std::to_string(kMaxFileBytes) + " an asset may have");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(relativePath + ": cannot be read");
    std::ostringstream ss;
    // For an empty file this sets failbit on ss, but str() still returns the empty string.
    ss << in.rdbuf();
    return ss.str();
}

namespace {
// Trees parsed so far, by the file that served them. Scenes read the same configs at every
// load; reading the bytes is cheap next to checking and parsing them, and the same bytes
// give the same tree, so an edited or replaced file is parsed afresh.
struct ParsedJson {
    // The exact bytes that gave this tree; ReadJson compares them to decide whether the tree still
    // holds.
    std::string text;
    nlohmann::json tree;
};
// Guards the map returned by Parsed(); hold it for every lookup or store.
std::mutex parsedMutex;
std::map<std::string, ParsedJson>& Parsed() {
    static std::map<std::string, ParsedJson> parsed;
    return parsed;
}
}  // namespace

// Returns a copy of the stored tree, so a caller may change its own without touching the cache.
// The lock is not held while parsing: two threads may parse the same file at once, and the later
// store replaces the earlier.
nlohmann::json Assets::ReadJson(const std::string& relativePath) {
    // Reading comes first, because it throws for a missing file before an empty path could become
    // a key.
    std::string text = ReadText(relativePath);
    std::string key = Resolve(relativePath);
    {
        std::lock_guard<std::mutex> lock(parsedMutex);
        auto it = Parsed().find(key);
        if (it != Parsed().end() && it->second.text == text) return it->second.tree;
    }
    // Bad JSON throws here, before the store, so only trees that parsed get into the map.
    nlohmann::json tree = ParseJson(text, relativePath);
    std::lock_guard<std::mutex> lock(parsedMutex);
    Parsed()[key] = {std::move(text), tree};
    return tree;
}

namespace {
// Shared by both JSON types. An empty string from the shape check means the text passed; otherwise
// its message is put behind the file name.
template <class Json>
Json ParseChecked(std::string_view text, const std::string& file) {
    std::string error = JsonShapeCheck::Check(text);
    if (!error.empty()) throw AssetError(file + ": " + error);
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // The check above read the same text; kept so no library error escapes unnamed.
        throw AssetError(file + ": not valid JSON (" + e.what() + ")");
    }
}
}  // namespace

nlohmann::json Assets::ParseJson(std::string_view text, const std::string& file) {
    return ParseChecked<nlohmann::json>(text, file);
}

// Not cached. ordered_json keeps keys in the order of the text, where nlohmann::json sorts them.
nlohmann::ordered_json Assets::ParseOrderedJson(std::string_view text, const std::string& file) {
    return ParseChecked<nlohmann::ordered_json>(text, file);
}

// Keeps a pointer to the value, not a copy, so the tree must outlive this reader and those made
// from it. Only a reader with an empty path must hold an object; list elements may be plain
// numbers or strings.
JsonReader::JsonReader(std::string file, const nlohmann::json& value, std::string path)
    : file_(std::move(file)), value_(&value), path_(std::move(path)) {
    if (!value_->is_object() && path_.empty()) Fail("", "expected an object at the top level");
}

// With path "levels", key "speed" gives "levels.speed", key "[0]" gives "levels[0]" and an empty
// key gives "levels" itself.
std::string JsonReader::FieldPath(const std::string& key) const {
    if (path_.empty()) return key;
    if (key.empty()) return path_;
    if (!key.empty() && key[0] == '[') return path_ + key;
    return path_ + "." + key;
}

// Always throws, and callers rely on that: Field dereferences its iterator right after the check.
// A typical message is "a.json: levels[2].speed: expected a number"; the field part is dropped
// when the path is empty.
void JsonReader::Fail(const std::string& key, const std::string& what) const {
    std::string field = FieldPath(key);
    throw AssetError(file_ + ": " + (field.empty() ? "" : field + ": ") + what);
}

// A key whose value is null counts as present, so the overloads with a fallback report a wrong
// type for it instead of using the fallback.
bool JsonReader::Has(const std::string& key) const {
    return value_->is_object() && value_->contains(key);
}

// Returns a reference into the tree. The expected text is used only when the key is missing;
// checking the type is left to the caller.
const nlohmann::json& JsonReader::Field(const std::string& key, const char* expected) const {
    if (!value_->is_object()) Fail("", "expected an object");
    auto it = value_->find(key);
    if (it == value_->end()) Fail(key, std::string("missing, expected ") + expected);
    return *it;
}

float JsonReader::CheckedFloat(const std::string& key, const nlohmann::json& v) const {
    if (!v.is_number()) Fail(key, "expected a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) Fail(key, "expected a finite number");
    // Beyond a float the value would turn into infinity on the way in.
    if (std::fabs(d) > FLT_MAX) Fail(key, NumberText(d) + " is too large for a float");
    return static_cast<float>(d);
}

// A number written as 5.0 is stored as floating point and so is refused, even though its value is
// whole.
int JsonReader::CheckedInt(const std::string& key, const nlohmann::json& v) const {
    if (!v.is_number_integer()) Fail(key, "expected an integer");
    // Compared as unsigned 64-bit before narrowing, so 3000000000 is refused rather than wrapped
    // to a negative int.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
            Fail(key, "expected a 32-bit integer");
        return static_cast<int>(v.get<std::uint64_t>());
    }
    auto x = v.get<std::int64_t>();
    if (x < INT32_MIN || x > INT32_MAX) Fail(key, "expected a 32-bit integer");
    return static_cast<int>(x);
}

void JsonReader::CheckRange(const std::string& key, double v, const NumberRange& range) const {
    if (!range.Contains(v)) Fail(key, NumberText(v) + " " + range.Describe());
}

float JsonReader::Float(const std::string& key) const {
    return CheckedFloat(key, Field(key, "a number"));
}

int JsonReader::Int(const std::string& key) const {
    return CheckedInt(key, Field(key, "an integer"));
}

float JsonReader::Float(const std::string& key, const NumberRange& range) const {
    const auto& v = Field(key, "a number");
    // The range is tested on the double before the float check, so a huge value is reported
    // against its allowed range. Values that are not finite numbers skip this and fail below with
    // their own message.
    if (v.is_number() && std::isfinite(v.get<double>())) CheckRange(key, v.get<double>(), range);
    return CheckedFloat(key, v);
}

int JsonReader::Int(const std::string& key, const NumberRange& range) const {
    // The type comes first here: 2.5 is reported as not an integer, whatever the range.
    int v = Int(key);
    CheckRange(key, v, range);
    return v;
}

// The range applies to a value from the file; the fallback is returned unchecked.
float JsonReader::Float(const std::string& key, float fallback, const NumberRange& range) const {
    return Has(key) ? Float(key, range) : fallback;
}

int JsonReader::Int(const std::string& key, int fallback, const NumberRange& range) const {
    return Has(key) ? Int(key, range) : fallback;
}

bool JsonReader::Bool(const std::string& key) const {
    const auto& v = Field(key, "true or false");
    if (!v.is_boolean()) Fail(key, "expected true or false");
    return v.get<bool>();
}

std::string JsonReader::String(const std::string& key) const {
    const auto& v = Field(key, "a string");
    if (!v.is_string()) Fail(key, "expected a string");
    return v.get<std::string>();
}

namespace {
// Takes "#RRGGBB" or "#RRGGBBAA", and leaves out unchanged on failure.
bool ParseHexColor(const std::string& s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    unsigned long v = 0;
    try {
        std::size_t used = 0;
        v = std::stoul(s.substr(1), &used, 16);
        // stoul stops at the first character that is not a hex digit: for "#12G456" it uses 2 of
        // 6, so the text is refused.
        if (used != s.size() - 1) return false;
    } catch (...) {
        return false;
    }
    if (s.size() == 7) {
        out = Color::Hex(static_cast<std::uint32_t>(v));
    } else {
        // The last byte is alpha: "#FF000080" splits into 0xFF0000 and 0x80 / 255, about 0.5.
        out = Color::Hex(static_cast<std::uint32_t>(v >> 8), static_cast<float>(v & 0xff) / 255.0f);
    }
    return true;
}

bool ParseColor(const nlohmann::json& v, Color& out) {
    if (v.is_string()) return ParseHexColor(v.get<std::string>(), out);
    if (!v.is_array() || (v.size() != 4 && v.size() != 3)) return false;
    // Alpha starts at 1, which a list of three numbers leaves in place.
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        double d = v[i].get<double>();
        // Written as a negated test so that NaN, which fails both comparisons, is refused too.
        if (!(d >= 0 && d <= 1)) return false;
        c[i] = static_cast<float>(d);
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

bool FitsFloat(const nlohmann::json& v) {
    return v.is_number() && std::fabs(v.get<double>()) <= FLT_MAX;  // false for NaN too
}

// Writes out only after both numbers pass, so a failed read never leaves half a point.
bool ParseVector2(const nlohmann::json& v, Vector2& out) {
    if (!v.is_array() || v.size() != 2 || !FitsFloat(v[0]) || !FitsFloat(v[1])) return false;
    out = {static_cast<float>(v[0].get<double>()), static_cast<float>(v[1].get<double>())};
    return true;
}

const char* const kPointExpected = "expected a point [x, y] of finite numbers";
}  // namespace

Color JsonReader::ReadColor(const std::string& key) const {
    Color c;
    if (!ParseColor(Field(key, "a colour"), c)) {
        Fail(key, "expected a colour: [r, g, b, a] in 0..1 or \"#RRGGBB\"");
    }
    return c;
}

Vector2 JsonReader::ReadVector2(const std::string& key) const {
    Vector2 v;
    if (!ParseVector2(Field(key, "a point [x, y]"), v)) Fail(key, kPointExpected);
    return v;
}

Vector2 JsonReader::ReadVector2(const std::string& key, const NumberRange& range) const {
    const auto& field = Field(key, "a point [x, y]");
    // The range first: it says more than "not a float" about 1e39.
    if (field.is_array() && field.size() == 2) {
        for (std::size_t i = 0; i < 2; ++i) {
            // Anything but a pair of numbers is left for ReadVector2 below, which reports the
            // wrong shape.
            if (field[i].is_number())
                CheckRange(key + "[" + std::to_string(i) + "]", field[i].get<double>(), range);
        }
    }
    return ReadVector2(key);
}

float JsonReader::Float(const std::string& key, float fallback) const {
    return Has(key) ? Float(key) : fallback;
}
int JsonReader::Int(const std::string& key, int fallback) const {
    return Has(key) ? Int(key) : fallback;
}
bool JsonReader::Bool(const std::string& key, bool fallback) const {
    return Has(key) ? Bool(key) : fallback;
}
std::string JsonReader::String(const std::string& key, const std::string& fallback) const {
    return Has(key) ? String(key) : fallback;
}

// The child points into the same tree and carries the full path, so errors deep inside still name
// the whole route from the top.
JsonReader JsonReader::Object(const std::string& key) const {
    const auto& v = Field(key, "an object");
    if (!v.is_object()) Fail(key, "expected an object");
    return JsonReader(file_, v, FieldPath(key));
}

std::vector<JsonReader> JsonReader::Array(const std::string& key) const {
    const auto& v = Field(key, "a list");
    if (!v.is_array()) Fail(key, "expected a list");
    std::vector<JsonReader> out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Elements are not type-checked here. Their path always holds an index, as in "levels[2]",
        // so the constructor does not demand an object.
        out.emplace_back(file_, v[i], FieldPath(key) + "[" + std::to_string(i) + "]");
    }
    return out;
}

// The As methods read the reader's own value, typically a list element. The empty key makes Fail
// name the reader's own path, such as "speeds[2]".
float JsonReader::AsFloat() const {
    return CheckedFloat("", *value_);
}

int JsonReader::AsInt() const {
    return CheckedInt("", *value_);
}

float JsonReader::AsFloat(const NumberRange& range) const {
    if (value_->is_number() && std::isfinite(value_->get<double>()))
        CheckRange("", value_->get<double>(), range);
    return AsFloat();
}

int JsonReader::AsInt(const NumberRange& range) const {
    int v = AsInt();
    CheckRange("", v, range);
    return v;
}

Color JsonReader::AsColor() const {
    Color c;
    if (!ParseColor(*value_, c)) Fail("", "expected a colour: [r, g, b, a] in 0..1 or \"#RRGGBB\"");
    return c;
}

Vector2 JsonReader::AsVector2() const {
    Vector2 v;
    if (!ParseVector2(*value_, v)) Fail("", kPointExpected);
    return v;
}

Vector2 JsonReader::AsVector2(const NumberRange& range) const {
    if (value_->is_array() && value_->size() == 2) {
        for (std::size_t i = 0; i < 2; ++i) {
            if ((*value_)[i].is_number())
                CheckRange("[" + std::to_string(i) + "]", (*value_)[i].get<double>(), range);
        }
    }
    return AsVector2();
}

}  // namespace engine
