/*
 * Turns the text of an input script into a frame-ordered list of actions, plus the replay settings
 * kept in its header comments. LoadInputScript reads a plain file under a size cap and hands the
 * text to ParseInputScript. That walks it line by line: whatever follows a '#' goes to
 * ReadHeaderComment, and the rest must be a frame number and an action listed in Shapes. A
 * malformed action line throws with the file name and line number, so a caller gets a whole script
 * or none.
 */
#include "app/input_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "services/sdk_ads/ad_network_settings.h"

namespace app {

namespace {

// argCount is compared only for actions read by the generic number loop. The tap, set and insert
// branches check their own words and use just the usage text from here.
struct ActionShape {
    std::size_t argCount;
    const char* usage;
};

const std::map<std::string, ActionShape>& Shapes() {
    static const std::map<std::string, ActionShape> shapes = {
        {"press", {2, "press X Y"}},     {"move", {2, "move X Y"}},
        {"release", {2, "release X Y"}}, {"back", {0, "back"}},
        {"set", {0, "set KEY INTEGER"}}, {"insert", {3, "insert VALUE INDEX left|right"}},
        {"tap", {0, "tap NAME"}},        {"pause", {0, "pause"}},
        {"resume", {0, "resume"}},       {"advance", {1, "advance SECONDS"}},
    };
    return shapes;
}

// The whole text must be the number: "12x" stops at the x and fails, as do an empty text, a
// leading space or plus sign, and a value that overflows T.
template <class T>
bool ParseInteger(const std::string& text, T& out) {
    auto [p, e] = std::from_chars(text.data(), text.data() + text.size(), out);
    return e == std::errc() && p == text.data() + text.size();
}

// "# seed 7", "# lang fr", "# frames 900": what a recording needs to replay as it ran.
void ReadHeaderComment(const std::string& comment, InputScript& script) {
    // The '#' must stand as its own word with exactly two words after it. "#seed 7" and "# seed 7
    // again" are therefore ordinary comments and change nothing. A repeated setting replaces the
    // earlier one.
    std::istringstream words(comment);
    std::string hash, name, value, extra;
    if (!(words >> hash >> name >> value) || hash != "#" || (words >> extra)) return;
    std::uint32_t seed = 0;
    std::int64_t frames = 0;
    if (name == "seed" && ParseInteger(value, seed)) script.seed = seed;
    if (name == "lang") script.language = value;
    if (name == "ads") {
        // Checked as --ads is: a hand-edited choice fails here, naming the line.
        if (value != "on" && value != "off") sdk::ads::AdNetworkSettings{}.ApplyOverrides(value);
        script.ads = value;
    }
    if (name == "frames" && ParseInteger(value, frames) && frames >= 0) script.frames = frames;
}

}  // namespace

InputScript ParseInputScript(const std::string& fileName, const std::string& text) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Captures lineNo by reference, so it reports the line being read. It always throws, and the
    // checks below rely on it not returning.
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(fileName + ":" + std::to_string(lineNo) + ": " + why);
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // A comment may also follow an action on the same line, so a tap name cannot contain '#'.
        if (auto hash = raw.find('#'); hash != std::string::npos) {
            try {
                ReadHeaderComment(raw.substr(hash), script);
            } catch (const std::invalid_argument& e) {
                // The option's name is cut from the message, as the mistake is in the script and
                // not on the command line.
                std::string why = e.what();
                const std::string flag = "--ads: ";
                if (why.rfind(flag, 0) == 0) why.erase(0, flag.size());
                fail("ads: " + why);
            }
            raw.erase(hash);
        }
        std::istringstream words(raw);
        std::string frameText;
        // Blank and comment-only lines end here, but they have been counted, so later errors still
        // name the right line.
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
            // The name is the rest of the line, so it may contain spaces. Trailing blanks go,
            // including the carriage return of a CRLF file, which is read in binary.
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
            if (!ParseInteger(value, a.intValue)) fail("'" + value + "' is not a 32-bit integer");
            script.actions.push_back(std::move(a));
            continue;
        }
        if (a.action == "insert") {
            std::string value, index, side, extra;
            if (!(words >> value >> index >> side) || (words >> extra) ||
                (side != "left" && side != "right")) {
                fail(std::string("expected: <frame> ") + shape->second.usage);
            }
            if (!ParseInteger(value, a.intValue)) fail("'" + value + "' is not a 32-bit integer");
            if (!ParseInteger(index, a.index) || a.index < 0) {
                fail("'" + index + "' is not a chain index");
            }
            a.left = side == "left";
            script.actions.push_back(std::move(a));
            continue;
        }
        while (words >> word) {
            float v = 0;
            std::istringstream num(word);
            // Reaching the end of the word proves all of it was used: "3.5px" reads 3.5 but stops
            // before the p and is refused.
            if (!(num >> v) || !num.eof()) fail("'" + word + "' is not a number");
            a.args.push_back(v);
        }
        if (a.args.size() != shape->second.argCount) {
            fail(std::string("expected: <frame> ") + shape->second.usage);
        }
        script.actions.push_back(std::move(a));
    }
    // Stability matters: a press and a release both written for frame 10 must keep their file
    // order.
    std::stable_sort(
        script.actions.begin(), script.actions.end(),
        [](const ScriptAction& x, const ScriptAction& y) { return x.frame < y.frame; });
    return script;
}

InputScript LoadInputScript(const std::string& path) {
    std::error_code ec;
    // A folder reads as empty and a device may never end: only plain files are scripts.
    if (!std::filesystem::is_regular_file(path, ec)) {
        throw std::runtime_error(
            path + ": " +
            (std::filesystem::exists(path, ec) ? "not a regular file" : "no such file"));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    // Read in pieces up to the cap: the size on disk may change, or read as 0 (/proc).
    std::string text;
    char piece[1 << 16];
    // The last, short read sets the fail state yet still delivers bytes, hence the gcount test. A
    // 70000-byte file comes as 65536 and then 4464 bytes.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(in.gcount()));
        // Checked after each piece, so the text held never passes the cap by more than one piece.
        if (text.size() > kMaxScriptBytes) {
            throw std::runtime_error(path + ": larger than " +
                                     std::to_string(kMaxScriptBytes >> 20) + " MiB");
        }
    }
    if (in.bad()) throw std::runtime_error(path + ": cannot be read");
    return ParseInputScript(path, text);
}

}  // namespace app
