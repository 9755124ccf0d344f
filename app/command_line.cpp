/*
 * Turns the argument array into a filled Options value or a one-line error, and holds the help
 * text. A single left-to-right pass compares each argument with the known option names, and an
 * option that takes a value also consumes the argument after it. The first mistake ends the pass
 * with no options set, so the caller gets a complete result or just a reason. Numbers and the ads
 * choice are checked here, while folders, the script, the language and the scene name are left for
 * RunGame to check.
 */
#include "app/command_line.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

#include "engine/net/http_request.h"
#include "services/sdk_ads/ad_network_settings.h"

namespace app {

namespace {

// Reads the entire text as one decimal number that fits T. from_chars skips no spaces and accepts
// no plus sign, and a minus only for a signed T. For "12x" it stops at the x and has already
// stored 12, so `out` counts only when the result is true.
template <class T>
bool ParseNumber(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end && ptr != text;
}

}  // namespace

// The text is separate from the parser's comparisons, so a new option has to be added in both
// places. The 600 frames quoted here likewise repeat kDefaultHeadlessFrames by hand.
std::string HelpText() {
    return "Usage: mergeline [options]\n"
           "  --help             show this text\n"
           "  --version          print the version\n"
           "  --headless         no window, no audio, fixed 1/60 s frames\n"
           "  --data-dir DIR     where preferences and the log live (default: the user's data "
           "folder)\n"
           "  --assets DIR       files in DIR replace built-in assets of the same relative path\n"
           "  --seed N           seed of the run's random generator (unsigned 32-bit)\n"
           "  --frames N         stop after N frames (headless default: 600)\n"
           "  --script FILE      timed input, see the README\n"
           "  --dump FILE        write the game state as JSON at the end\n"
           "  --screenshot FILE  write a PNG of the last frame (also headless)\n"
           "  --screenshot-crop X,Y,W,H  the screenshot shows only that rectangle of the field,\n"
           "                     drawn magnified to the field's width (a close-up)\n"
           "  --record FILE      write what the player did as a script that replays the game\n"
           "  --scene NAME       start in this scene (default: Game)\n"
           "  --autoplay         a bot plays, through the same input a player uses\n"
           "  --console          open the developer console (F1 or ` in the window)\n"
           "  --remote-url URL   remote configuration server (http:// or https://)\n"
           "  --lang CODE        play in this language (en, ru, ar, cn, fr, de, id, ja, pt, es, "
           "vi)\n"
           "  --now SECONDS      headless: the calendar clock starts at this Unix time\n"
           "  --clock-offset S   shift the calendar clock by S seconds (timers, sessions)\n"
           "  --set KEY=N        store the integer preference KEY before the game starts\n"
           "  --analytics-url URL  post the analytics providers' events to this collector\n"
           "  --ads CHOICE       simulated ad networks: on, off, or changes such as\n"
           "                     fill=0.5,delay=2 (also delay=0.3-1.2, reward=S, interstitial=S,\n"
           "                     height=PX, amount=N, revenue=MICROS);\n"
           "                     default: on in the window, off headless and with --record\n";
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    Options o;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        // Copied into a string so that == below compares characters rather than pointers.
        std::string arg = argv[i];
        // Moves `i` onto the value, and the loop's own ++i then steps past it: with "--seed 7
        // --headless", `i` goes from 1 to 2 here and the loop continues at 3. The value may start
        // with a dash, which lets "--clock-offset -60" work.
        auto value = [&](const char*& out) -> bool {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so "--help --bogus" still reports the unknown option.
            // Main tests help before RunGame tests version, so help wins when both are given.
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--remote-url") {
            if (!value(v) || std::strlen(v) == 0) return {std::nullopt, arg + " needs a value"};
            // Refused here, a malformed address ends the program before RunGame creates the data
            // folder.
            if (!engine::IsHttpAddress(v)) {
                return {std::nullopt, arg + ": '" + v + "' is not an http:// or https:// address"};
            }
            o.remoteUrl = v;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--console") {
            o.console = true;
        } else if (arg == "--data-dir" || arg == "--assets" || arg == "--script" ||
                   arg == "--dump" || arg == "--screenshot" || arg == "--scene" ||
                   arg == "--lang" || arg == "--record" || arg == "--analytics-url") {
            // These options share one rule, a non-empty value, because an empty string in Options
            // means "not given". Exactly one of the comparisons below matches, and repeating an
            // option replaces the earlier value.
            if (!value(v) || std::strlen(v) == 0) return {std::nullopt, arg + " needs a value"};
            if (arg == "--data-dir") o.dataDir = v;
            if (arg == "--assets") o.assetsDir = v;
            if (arg == "--script") o.scriptFile = v;
            if (arg == "--dump") o.dumpFile = v;
            if (arg == "--screenshot") o.screenshotFile = v;
            if (arg == "--scene") o.scene = v;
            if (arg == "--lang") o.language = v;
            if (arg == "--record") o.recordFile = v;
            if (arg == "--analytics-url") o.analyticsUrl = v;
        } else if (arg == "--screenshot-crop") {
            if (!value(v)) return {std::nullopt, arg + " needs a value"};
            std::string why;
            o.screenshotCrop = ParseScreenshotCrop(v, why);
            // An empty result means the text was rejected, and `why` then carries the reason.
            if (!o.screenshotCrop) return {std::nullopt, arg + ": " + why};
        } else if (arg == "--seed") {
            if (!value(v)) return {std::nullopt, "--seed needs a value"};
            // The field is unsigned 32-bit, so 4294967295 passes while 4294967296 and -1 are
            // refused.
            if (!ParseNumber(v, o.seed)) {
                return {std::nullopt,
                        std::string("--seed: '") + v + "' is not an unsigned 32-bit number"};
            }
            // Makes "--seed 0" differ from no seed at all: without this flag RunGame takes the
            // script's seed or a random one.
            o.seedGiven = true;
        } else if (arg == "--frames") {
            if (!value(v)) return {std::nullopt, "--frames needs a value"};
            // Negative counts are refused because -1 in Options stands for "no limit given". Zero
            // is accepted and ends the run before its first step.
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                return {std::nullopt, std::string("--frames: '") + v + "' is not a frame count"};
            }
        } else if (arg == "--ads") {
            if (!value(v) || std::strlen(v) == 0) return {std::nullopt, "--ads needs a value"};
            const std::string choice = v;
            if (choice != "on" && choice != "off") {
                try {
                    // Applied to a temporary only to find mistakes early; the text itself is what
                    // gets stored, and RunGame hands it on as overrides. "on" and "off" skip this
                    // step because they switch the networks rather than change a setting.
                    sdk::ads::AdNetworkSettings{}.ApplyOverrides(choice);
                } catch (const std::invalid_argument& e) {
                    return {std::nullopt, e.what()};
                }
            }
            o.ads = choice;
        } else if (arg == "--now" || arg == "--clock-offset") {
            if (!value(v)) return {std::nullopt, arg + " needs a value"};
            std::int64_t seconds = 0;
            // Beyond ±300 years the milliseconds would overflow.
            if (!ParseNumber(v, seconds) || seconds > 10'000'000'000 || seconds < -10'000'000'000) {
                return {std::nullopt, arg + ": '" + v + "' is not a number of seconds"};
            }
            // nowSeconds is optional, so "--now 0" is a real start time and not the same as
            // leaving it out. The offset needs no such distinction, since 0 shifts nothing.
            if (arg == "--now") o.nowSeconds = seconds;
            if (arg == "--clock-offset") o.clockOffsetSeconds = seconds;
        } else if (arg == "--set") {
            if (!value(v)) return {std::nullopt, "--set needs a value"};
            std::string text = v;
            auto eq = text.find('=');
            std::int32_t n = 0;
            // Splits at the first equals sign: "Level=-5" gives the key Level and -5, while "=3",
            // "Level=" and "a=b=3" fail, the last because "b=3" is no number.
            if (eq == std::string::npos || eq == 0 || !ParseNumber(text.c_str() + eq + 1, n)) {
                return {std::nullopt, "--set: '" + text + "' is not KEY=INTEGER"};
            }
            // Kept as a list in the order given, which is also the order in which RunGame stores
            // them.
            o.presets.emplace_back(text.substr(0, eq), n);
        } else {
            return {std::nullopt, "unknown option '" + arg + "' (see --help)"};
        }
    }
    // Main decides by whether options are present, so the empty error text is never shown.
    return {o, ""};
}

}  // namespace app
