/*
 * Checks how locale strings become language names and which source wins when the engine is asked
 * for the language. An override comes first; without one, Get() returns a kept platform answer
 * that Refresh() renews, while QueryPlatform() reads the environment anew. Override, kept answer
 * and environment are shared by the whole process, so each test that changes them puts them back.
 */
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/system_language.h"

namespace engine {
namespace {

TEST(SystemLanguageTest, LocalesMapToLanguageNames) {
    struct Case {
        const char* locale;
        const char* name;
    } cases[] = {
        {"ru", "Russian"},         {"ru_RU.UTF-8", "Russian"},
        {"zh-Hans-CN", "Chinese"}, {"zh_TW", "Chinese"},
        {"pt_BR", "Portuguese"},   {"EN-us", "English"},
        {"ar_EG", "Arabic"},       {"de_AT@euro", "German"},
        {"in_ID", "Indonesian"},   {"vi_VN", "Vietnamese"},
        {"ja_JP", "Japanese"},     {"iw", "Hebrew"},
        {"xx_YY", "Unknown"},      {"", "Unknown"},
        {"C", "Unknown"},
    };
    // Region, script, encoding and modifier do not change the result, nor does letter case; the
    // older codes "in" and "iw" are understood too.
    for (const Case& c : cases)
        EXPECT_EQ(SystemLanguage::FromLocale(c.locale), c.name) << c.locale;
}

TEST(SystemLanguageTest, OverrideTakesNamesCodesAndLocalesAndClears) {
    struct Case {
        const char* value;
        bool known;
        const char* reported;
    } cases[] = {
        {"Russian", true, "Russian"},  {"german", true, "German"}, {"ja", true, "Japanese"},
        {"pt_BR", true, "Portuguese"}, {"cn", true, "Chinese"},    {"zh", true, "Chinese"},
        {"Klingon", false, "Unknown"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemLanguage::SetOverride(c.value), c.known) << c.value;
        // An unknown name still counts as an override: "Klingon" makes SetOverride() return false,
        // yet Get() then says "Unknown" and not the platform's language.
        EXPECT_TRUE(SystemLanguage::HasOverride());
        EXPECT_EQ(SystemLanguage::Get(), c.reported) << c.value;
    }
    SystemLanguage::SetOverride("");
    EXPECT_FALSE(SystemLanguage::HasOverride());
    EXPECT_EQ(SystemLanguage::Get(), SystemLanguage::QueryPlatform());
}

// On Linux the preferred locales come from LANG, then LANGUAGE.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because setenv may invalidate the pointer getenv returned. An
        // empty optional means the variable was not set, which differs from set but empty.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SystemLanguageTest, PlatformLanguageComesFromPreferredLocales) {
    ScopedEnv hint("SDL_PREFERRED_LOCALES", nullptr);  // SDL's own override would win
    {
        ScopedEnv lang("LANG", "ru_RU.UTF-8");
        ScopedEnv language("LANGUAGE", nullptr);
        EXPECT_EQ(SystemLanguage::QueryPlatform(), "Russian");
        SystemLanguage::Refresh();
        EXPECT_EQ(SystemLanguage::Get(), "Russian");
    }
    {
        // "C" names no language: the next preference counts.
        ScopedEnv lang("LANG", "C.UTF-8");
        ScopedEnv language("LANGUAGE", "de_DE");
        // No Refresh() follows here, so the kept answer remains "Russian" for the check at the
        // end.
        EXPECT_EQ(SystemLanguage::QueryPlatform(), "German");
    }
    {
        ScopedEnv lang("LANG", nullptr);
        ScopedEnv language("LANGUAGE", nullptr);
        EXPECT_EQ(SystemLanguage::QueryPlatform(), "Unknown");
    }
    // The kept answer stays until asked again.
    EXPECT_EQ(SystemLanguage::Get(), "Russian");
    // LANG and LANGUAGE have their outer values again, so this stops the kept "Russian" from
    // reaching later tests.
    SystemLanguage::Refresh();
}

}  // namespace
}  // namespace engine
