/*
 * Turns language names, codes and locale strings into one fixed set of English names and answers
 * which of them is in force. Get prefers the override, then the kept platform answer, and asks SDL
 * only when neither exists. SetOverride tries its value as a name first and as a code second,
 * while platform locales go through FromLocale alone. One mutex guards both kept values; the table
 * lookups need no lock.
 */
#include "engine/platform/system_language.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>

#include <SDL2/SDL.h>

namespace engine {

namespace {

struct LanguageCode {
    const char* code;  // ISO 639-1, with the older codes some systems still send
    const char* name;
};

// Codes must be lower case, since FromLocale compares them with lowered input. Several codes may
// share a name: "nb", "nn" and "no" all read as Norwegian.
constexpr LanguageCode kLanguages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
    {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
    {"zh", "Chinese"},       {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},
    {"fo", "Faroese"},       {"fi", "Finnish"},       {"fr", "French"},
    {"de", "German"},        {"el", "Greek"},         {"he", "Hebrew"},
    {"iw", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},
    {"ja", "Japanese"},      {"ko", "Korean"},        {"lv", "Latvian"},
    {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"nn", "Norwegian"},
    {"no", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},      {"ru", "Russian"},       {"sh", "SerboCroatian"},
    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"},
    {"sk", "Slovak"},        {"sl", "Slovenian"},     {"es", "Spanish"},
    {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},
};

// Names accepted as they are; the two Chinese forms are what some phones report.
constexpr const char* kExtraNames[] = {"ChineseSimplified", "ChineseTraditional", "Unknown"};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::optional<std::string> NameFromName(std::string_view value) {
    std::string lower = Lower(value);
    for (const LanguageCode& l : kLanguages) {
        if (Lower(l.name) == lower) return std::string(l.name);
    }
    for (const char* name : kExtraNames) {
        if (Lower(name) == lower) return std::string(name);
    }
    return std::nullopt;
}

struct State {
    std::mutex mutex;
    std::optional<std::string> override_;
    std::optional<std::string> platform;  // kept after the first query
};

State& GetState() {
    static State s;
    return s;
}

}  // namespace

std::string SystemLanguage::FromLocale(std::string_view locale) {
    // Without a separator `end` is npos and the whole string is the code. "zh-Hans-CN" is cut at 2
    // to "zh", giving Chinese.
    std::size_t end = locale.find_first_of("_-.@");
    std::string code = Lower(locale.substr(0, end));
    for (const LanguageCode& l : kLanguages) {
        if (code == l.code) return l.name;
    }
    return "Unknown";
}

std::string SystemLanguage::QueryPlatform() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string result = "Unknown";
    if (locales) {
        for (SDL_Locale* l = locales; l->language; ++l) {
            std::string code = Lower(l->language);
            // "C" and "POSIX" say no language was chosen; a real one may follow.
            if (code.empty() || code == "c" || code == "posix") continue;
            // The first real locale decides even when the table lacks it: "xx" before "en" gives
            // Unknown, not English.
            result = FromLocale(code);
            break;
        }
        SDL_free(locales);
    }
    return result;
}

std::string SystemLanguage::Get() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    if (s.override_) return *s.override_;
    if (!s.platform) s.platform = QueryPlatform();
    return *s.platform;
}

bool SystemLanguage::SetOverride(std::string language) {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    if (language.empty()) {
        s.override_.reset();
        return true;
    }
    std::optional<std::string> name = NameFromName(language);
    // "cn" is not a code in the table, so FromLocale alone would give Unknown.
    if (!name && Lower(language) == "cn") name = "Chinese";
    if (!name) {
        std::string fromLocale = FromLocale(language);
        if (fromLocale != "Unknown") name = fromLocale;
    }
    // A value that matched nothing is still stored, so Get reports Unknown and HasOverride is true
    // although this returns false.
    s.override_ = name.value_or("Unknown");
    return name.has_value();
}

bool SystemLanguage::HasOverride() {
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    return s.override_.has_value();
}

void SystemLanguage::Refresh() {
    // Queried before locking, so other threads calling Get are not held up meanwhile; the override
    // stays as it is.
    std::string fresh = QueryPlatform();
    State& s = GetState();
    std::lock_guard lock(s.mutex);
    s.platform = std::move(fresh);
}

}  // namespace engine
