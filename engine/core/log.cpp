#include "engine/core/log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct LogState {
    std::FILE* file = nullptr;
    LogLevel stderrLevel = LogLevel::Info;
    std::vector<std::pair<int, std::function<void(LogLevel, const std::string&)>>> sinks;
    int nextSink = 1;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "W ";
        case LogLevel::Error:
            return "E ";
        default:
            return "I ";
    }
}
}  // namespace

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Log::Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    if (level >= s.stderrLevel) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
    }
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
        std::fflush(s.file);
    }
    if (!s.sinks.empty()) {
        std::string text(line);
        auto sinks = s.sinks;
        for (auto& [id, sink] : sinks)
            sink(level, text);
    }
}

void Log::SetFile(const std::string& path) {
    CloseFile();
    State().file = std::fopen(path.c_str(), "a");
}

void Log::CloseFile() {
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

void Log::SetStderrLevel(LogLevel level) {
    State().stderrLevel = level;
}

int Log::AddSink(std::function<void(LogLevel, const std::string&)> sink) {
    int id = State().nextSink++;
    State().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::erase_if(State().sinks, [id](auto& p) { return p.first == id; });
}

}  // namespace engine
