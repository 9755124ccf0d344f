#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// Plain lines to the platform log: stderr and, once a data folder is known, a log file.
/// Safe to call from any thread.
class Log {
public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);
    /// To the log file alone (no stderr, no sinks): for a line already shown another way.
    static void WriteToFile(LogLevel level, std::string_view line);

    /// Opens (appends to) the log file; earlier lines went to stderr only.
    static void SetFile(const std::string& path);
    static void CloseFile();
    /// Lines below this level are not written to stderr (the file gets everything).
    static void SetStderrLevel(LogLevel level);
    /// Tests watch lines here; returns an id for RemoveSink.
    static int AddSink(std::function<void(LogLevel, const std::string&)> sink);
    static void RemoveSink(int id);
};

/// Fills "{0}", "{1}", ... with the arguments, the way the game's log lines are written.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    std::string parts[] = {[&] {
                               std::ostringstream o;
                               o << args;
                               return o.str();
                           }()...,
                           std::string()};
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            std::size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view num = pattern.substr(i + 1, close - i - 1);
                bool digits = num.find_first_not_of("0123456789") == std::string_view::npos;
                if (digits) {
                    std::size_t k = std::stoul(std::string(num));
                    if (k < sizeof...(Args)) out += parts[k];
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace engine
