/*
 * Maps device language names to short text codes through one constant table. The lookup and the
 * list of supported codes both come from it, so a new row reaches both. English has no row: it is
 * the fallback of the lookup and is appended to the list by hand.
 */
#include "game/ui/localization/system_language_table.h"

#include <algorithm>

#include "engine/platform/system_language.h"

namespace game {

namespace {

struct Row {
    const char* systemLanguage;
    const char* code;
};

// "cn", not "zh": the texts use the short form the game has always used.
constexpr Row kTable[] = {
    {"Arabic", "ar"},
    {"Chinese", "cn"},
    {"ChineseSimplified", "cn"},
    {"ChineseTraditional", "cn"},
    {"French", "fr"},
    {"German", "de"},
    {"Indonesian", "id"},
    {"Japanese", "ja"},
    {"Portuguese", "pt"},
    {"Russian", "ru"},
    {"Spanish", "es"},
    {"Vietnamese", "vi"},
};

}  // namespace

std::string SystemLanguageTable::CodeFor(std::string_view systemLanguage) {
    for (const Row& row : kTable) {
        if (systemLanguage == row.systemLanguage) return row.code;
    }
    return "en";
}

std::string SystemLanguageTable::CurrentCode() {
    return CodeFor(engine::SystemLanguage::Get());
}

const std::vector<std::string>& SystemLanguageTable::Codes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> out;
        for (const Row& row : kTable) {
            // The three Chinese rows share "cn" and it is kept once: 12 rows give 10 codes, and
            // "en" makes 11.
            if (std::find(out.begin(), out.end(), row.code) == out.end()) out.push_back(row.code);
        }
        out.push_back("en");
        return out;
    }();
    return codes;
}

bool SystemLanguageTable::IsSupported(std::string_view code) {
    const auto& codes = Codes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace game
