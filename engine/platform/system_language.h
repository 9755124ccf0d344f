#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The device's language as the run time reports it: an English language name ("Russian",
/// "Chinese", "English", ...) or "Unknown". On desktop it comes from the user's preferred
/// locales; the app can override it (a `--lang` flag). Safe to call from any thread.
class SystemLanguage {
public:
    /// The override when one is set, else the platform's language (queried once, then kept).
    static std::string Get();

    /// Reports `language` from now on instead of the platform's. Takes a language name
    /// ("Russian", any case), an ISO 639 code or a locale ("ru", "pt_BR", "zh-Hans-CN"), or
    /// "cn" (the short form games use for Chinese). "" removes the override. Returns false
    /// when the value names no known language; "Unknown" is reported then.
    static bool SetOverride(std::string language);
    static bool HasOverride();

    /// The language name for a locale string: "ru_RU.UTF-8" -> "Russian", "xx" -> "Unknown".
    static std::string FromLocale(std::string_view locale);

    /// Asks the platform again (its answer is otherwise kept for the run).
    static void Refresh();

    /// What the platform says right now, without the override or the kept answer.
    static std::string QueryPlatform();
};

}  // namespace engine
