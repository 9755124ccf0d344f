/*
 * Sends each log line to stderr, an optional file and the registered sinks. Info, Warning and
 * Error go through Write, which does the stderr and file output under one lock, then calls a copy
 * of the sink list after releasing it. WriteToFile uses the file step alone. The setters change
 * the same shared state under the same lock.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {
// Lines come from the game thread and from workers (the preferences writer): one lock keeps
// the file and the sink list whole. Sinks run outside it, so a sink may log.
struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    LogLevel stderrLevel = LogLevel::Info;
    std::vector<std::pair<int, std::function<void(LogLevel, const std::string&)>>> sinks;
    int nextSink = 1;
};
// Built on first use, so static initialisers elsewhere can log before main.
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
// The caller must hold the mutex; it isn't recursive, so locking again here would deadlock.
void WriteFileLocked(LogLevel level, std::string_view line) {
    if (std::FILE* f = State().file) {
        std::fprintf(f, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
        // Flushed per line so that the lines before a crash reach the file.
        std::fflush(f);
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
    std::vector<std::pair<int, std::function<void(LogLevel, const std::string&)>>> sinks;
    {
        std::lock_guard lock(s.mutex);
        // With the level at Warning, an Info line skips stderr but still reaches the file and the
        // sinks.
        if (level >= s.stderrLevel) {
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()),
                         line.data());
        }
        WriteFileLocked(level, line);
        // Sinks added or removed while the copy is being called take effect from the next line.
        if (!s.sinks.empty()) sinks = s.sinks;
    }
    if (!sinks.empty()) {
        std::string text(line);
        for (auto& [id, sink] : sinks)
            sink(level, text);
    }
}

void Log::WriteToFile(LogLevel level, std::string_view line) {
    std::lock_guard lock(State().mutex);
    WriteFileLocked(level, line);
}

void Log::SetFile(const std::string& path) {
    // Opened before taking the lock, so a slow disk doesn't hold up other loggers. If it fails,
    // the previous file is still closed and file output stops.
    std::FILE* f = std::fopen(path.c_str(), "a");
    std::lock_guard lock(State().mutex);
    if (State().file) std::fclose(State().file);
    State().file = f;
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().stderrLevel = level;
}

int Log::AddSink(std::function<void(LogLevel, const std::string&)> sink) {
    std::lock_guard lock(State().mutex);
    // Ids count up from 1 and aren't reused, so an old id can't remove a newer sink.
    int id = State().nextSink++;
    State().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    std::erase_if(State().sinks, [id](auto& p) { return p.first == id; });
}

}  // namespace engine
