#include "app/input_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace app {

namespace {

struct ActionShape {
    std::size_t argCount;
    const char* usage;
};

const std::map<std::string, ActionShape>& Shapes() {
    static const std::map<std::string, ActionShape> shapes = {
        {"press", {2, "press X Y"}},     {"move", {2, "move X Y"}},
        {"release", {2, "release X Y"}}, {"back", {0, "back"}},
        {"set", {0, "set KEY INTEGER"}}, {"insert", {3, "insert VALUE INDEX left|right"}},
        {"tap", {0, "tap NAME"}},
    };
    return shapes;
}

}  // namespace

InputScript ParseInputScript(const std::string& fileName, const std::string& text) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(fileName + ":" + std::to_string(lineNo) + ": " + why);
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::string frameText;
        if (!(words >> frameText)) continue;
        ScriptAction a;
        a.line = lineNo;
        auto [ptr, ec] =
            std::from_chars(frameText.data(), frameText.data() + frameText.size(), a.frame);
        if (ec != std::errc() || ptr != frameText.data() + frameText.size() || a.frame < 0) {
            fail("'" + frameText + "' is not a frame number");
        }
        if (!(words >> a.action)) fail("missing action after the frame number");
        auto shape = Shapes().find(a.action);
        if (shape == Shapes().end()) fail("unknown action '" + a.action + "'");
        std::string word;
        if (a.action == "tap") {
            std::getline(words >> std::ws, a.key);
            while (!a.key.empty() && std::isspace(static_cast<unsigned char>(a.key.back())))
                a.key.pop_back();
            if (a.key.empty()) fail(std::string("expected: <frame> ") + shape->second.usage);
            script.actions.push_back(std::move(a));
            continue;
        }
        if (a.action == "set") {
            std::string value, extra;
            if (!(words >> a.key >> value) || (words >> extra)) {
                fail(std::string("expected: <frame> ") + shape->second.usage);
            }
            auto [p, e] = std::from_chars(value.data(), value.data() + value.size(), a.intValue);
            if (e != std::errc() || p != value.data() + value.size()) {
                fail("'" + value + "' is not a 32-bit integer");
            }
            script.actions.push_back(std::move(a));
            continue;
        }
        while (words >> word) {
            if (a.action == "insert" && a.args.size() == 2 && (word == "left" || word == "right")) {
                a.args.push_back(word == "left" ? 1.0f : 0.0f);
                continue;
            }
            float v = 0;
            std::istringstream num(word);
            if (!(num >> v) || !num.eof()) fail("'" + word + "' is not a number");
            a.args.push_back(v);
        }
        if (a.args.size() != shape->second.argCount) {
            fail(std::string("expected: <frame> ") + shape->second.usage);
        }
        script.actions.push_back(std::move(a));
    }
    std::stable_sort(
        script.actions.begin(), script.actions.end(),
        [](const ScriptAction& x, const ScriptAction& y) { return x.frame < y.frame; });
    return script;
}

InputScript LoadInputScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ParseInputScript(path, ss.str());
}

}  // namespace app
