/*
 * Holds the texts of all languages in one process-wide table and looks them up with a fallback to
 * English and then to the key. The first lookup loads the main file and the extra tables through
 * InitilizeDictionary, which then picks the active language. Load and LoadFromText merge into the
 * same table, so several files can add to one language. Clear returns everything to the unloaded
 * state.
 */
#include "game/ui/localization/localizator.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"
#include "game/ui/localization/system_language_table.h"
#include "game/ui/localization/utf8_text.h"

namespace game {

namespace {

// `order` exists beside `texts` because an unordered_map does not keep the order in which
// languages were loaded.
struct Table {
    std::vector<std::string> order;  // language codes as loaded
    std::unordered_map<std::string, std::map<std::string, std::string>> texts;
    std::set<std::string> loggedGaps;  // "lang|key", one log line each
    bool initialized = false;
};

// Built on first use, so it is ready even for a call made during static initialisation.
Table& GetTable() {
    static Table t;
    return t;
}

void EnsureLoaded() {
    if (!GetTable().initialized) Localizator::InitilizeDictionary();
}

const std::string* Find(const std::string& key, const std::string& lang) {
    Table& t = GetTable();
    auto language = t.texts.find(lang);
    if (language == t.texts.end()) return nullptr;
    auto text = language->second.find(key);
    return text == language->second.end() ? nullptr : &text->second;
}

// insert reports true only for a new entry, so a text looked up every frame logs its gap once.
void LogGapOnce(engine::LogLevel level, const std::string& lang, const std::string& key,
                const std::string& line) {
    if (GetTable().loggedGaps.insert(lang + "|" + key).second) engine::Log::Write(level, line);
}

}  // namespace

void Localizator::InitilizeDictionary() {
    Table& t = GetTable();
    if (t.initialized) return;
    // Set before loading, so a failed load is not tried again at each lookup.
    t.initialized = true;
    try {
        Load(ResourcePath);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Localizator: ") + e.what());
    }
    // Each screen family keeps its texts in its own table beside the main one.
    for (const std::string& name : engine::Assets::List("locales")) {
        // The length check comes first: for "abc", size() - 5 would wrap round to a huge position
        // and compare would throw.
        if (name.size() < 5 || name.compare(name.size() - 5, 5, ".json") != 0) continue;
        // Caught for each file, so one malformed table does not keep the rest from loading.
        try {
            Load("locales/" + name);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Localizator: ") + e.what());
        }
    }
    // Runs after failed loads too, and replaces any language chosen earlier; a caller that wants
    // its own must set it after this.
    activeLanguage = SystemLanguageTable::CurrentCode();
}

void Localizator::Load(const std::string& relativePath) {
    // A direct load counts as the initial one: later lookups will not bring in the standard files
    // or reset the active language.
    GetTable().initialized = true;
    LoadFromText(engine::Assets::ReadText(relativePath), relativePath);
}

void Localizator::LoadFromText(std::string_view json, const std::string& fileName) {
    Table& t = GetTable();
    t.initialized = true;
    // Ordered: the languages keep the file's order (GetLanguages lists them so).
    // Through the asset reader: nesting capped, every JSON fault one line naming the file.
    nlohmann::ordered_json root = engine::Assets::ParseOrderedJson(json, fileName);
    if (!root.is_object())
        throw engine::AssetError(fileName + ": expected an object of languages at the top level");
    for (const auto& [lang, texts] : root.items()) {
        if (!texts.is_object())
            throw engine::AssetError(fileName + ": " + lang + ": expected an object of texts");
        // A language met again in a later file keeps its place in the order and gains the new
        // keys.
        if (!t.texts.count(lang)) t.order.push_back(lang);
        auto& table = t.texts[lang];
        for (const auto& [key, text] : texts.items()) {
            if (!text.is_string())
                throw engine::AssetError(fileName + ": " + lang + "." + key +
                                         ": expected a string");
            // For a key loaded twice, the later text wins. Texts stored before a fault further on
            // stay in the table.
            table[key] = text.get<std::string>();
        }
    }
}

std::string Localizator::GetTextValue(const std::string& key) {
    // Must come before `activeLanguage` is used, since the first load sets it.
    EnsureLoaded();
    return GetTextValue(key, activeLanguage);
}

std::string Localizator::GetTextValue(const std::string& key, const std::string& lang) {
    EnsureLoaded();
    if (const std::string* text = Find(key, lang)) return *text;
    if (lang != "en") {
        if (const std::string* english = Find(key, "en")) {
            // Logged per language: a key absent from both "ru" and "de" but present in English
            // gives two lines.
            LogGapOnce(engine::LogLevel::Info, lang, key,
                       "Localizator: no \"" + key + "\" in \"" + lang + "\", showing English");
            return *english;
        }
    }
    // The empty language makes the gap shared: a key that neither the requested language nor
    // English has warns once, whichever language asks first.
    LogGapOnce(engine::LogLevel::Warning, "", key,
               "Localizator: no \"" + key + "\" in any language, showing the key");
    return key;
}

std::vector<std::string> Localizator::GetLanguages() {
    EnsureLoaded();
    std::vector<std::string> out;
    for (const std::string& lang : GetTable().order) {
        // Goes through the normal fallback, so a language without a "Language" text is listed
        // under the English one, or as "LANGUAGE" when that is absent too.
        out.push_back(Utf8Text::ToUpper(GetTextValue("Language", lang)));
    }
    return out;
}

std::string Localizator::Reverse(std::string_view str) {
    return Utf8Text::Reverse(str);
}

bool Localizator::IsRightToLeft(std::string_view lang) {
    // Compares whole codes, so "ar-EG" or "AR" does not match.
    return lang == "ar" || lang == "fa" || lang == "iw";
}

std::vector<std::string> Localizator::LoadedLanguages() {
    EnsureLoaded();
    return GetTable().order;
}

std::vector<std::string> Localizator::Keys(const std::string& lang) {
    EnsureLoaded();
    std::vector<std::string> out;
    auto it = GetTable().texts.find(lang);
    if (it == GetTable().texts.end()) return out;
    // The inner map is sorted, so keys come out in byte order whatever their order in the file.
    for (const auto& [key, text] : it->second)
        out.push_back(key);
    return out;
}

bool Localizator::TryGetRaw(const std::string& key, const std::string& lang, std::string& out) {
    EnsureLoaded();
    const std::string* text = Find(key, lang);
    if (!text) return false;
    out = *text;
    return true;
}

void Localizator::Clear() {
    // Also resets `initialized`, so the next lookup loads the files again and picks the language
    // anew.
    GetTable() = Table{};
    activeLanguage = "en";
}

}  // namespace game
