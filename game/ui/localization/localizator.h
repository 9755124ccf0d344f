#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The player-facing texts, one table per language, from the resource "locales"
/// (assets/locales.json: `{"en": {"Level": "Level", ...}, "ru": {...}, ...}`).
///
/// A lookup that the language lacks shows the English text; one that English lacks too shows
/// the key itself, so a gap is visible on screen instead of a blank. Each gap is logged once.
/// Texts are returned in their logical order in every language: the text renderer orders
/// right-to-left lines for display after wrapping them (a text reversed here would wrap with
/// its last line first and its numbers turned around). Main thread only.
class Localizator {
public:
    /// The language of `GetTextValue(key)`: a code of the system-language table.
    static inline std::string activeLanguage = "en";

    /// The asset that holds the table.
    static constexpr const char* ResourcePath = "locales.json";

    /// Loads the table once and picks the language from the device. A missing or malformed
    /// resource is logged as an error naming the file and the field; what was read before the
    /// fault stays, and the language is picked all the same. Lookups call it when needed.
    static void InitilizeDictionary();

    /// Reads `relativePath` into the table, languages in file order. Throws engine::AssetError
    /// "<file>: <language>.<key>: <what>" at the first fault, keeping what came before it.
    static void Load(const std::string& relativePath = ResourcePath);
    /// The same from JSON text; `fileName` names it in errors.
    static void LoadFromText(std::string_view json, const std::string& fileName);

    /// The text of `key` in `activeLanguage`.
    static std::string GetTextValue(const std::string& key);
    /// The text of `key` in the language `lang`.
    static std::string GetTextValue(const std::string& key, const std::string& lang);
    /// For every loaded language in load order, its own name (its "Language" text),
    /// upper-cased.
    static std::vector<std::string> GetLanguages();

    /// `str` with its characters in reverse order (no lookup applies it any more).
    static std::string Reverse(std::string_view str);
    /// "ar", "fa" and "iw": the languages whose texts read right to left.
    static bool IsRightToLeft(std::string_view lang);

    /// Loaded language codes, in load order.
    static std::vector<std::string> LoadedLanguages();
    /// Keys of one language, as loaded (empty for an unknown language).
    static std::vector<std::string> Keys(const std::string& lang);
    /// The stored text itself: no fallback, no reversal, no log. False when absent.
    static bool TryGetRaw(const std::string& key, const std::string& lang, std::string& out);

    /// Forgets the table, the logged gaps and the language, as before the first load.
    static void Clear();
};

}  // namespace game
