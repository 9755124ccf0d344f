/*
 * Registers a sink with the engine's log for as long as a LogCapture lives and keeps the lines
 * that pass its level. The public constructors all lead to the private one, where no level means
 * every line.
 */
#include "tests/support/log_capture.h"

#include <utility>

namespace support {

LogCapture::LogCapture() : LogCapture(std::nullopt, {}) {}

LogCapture::LogCapture(engine::LogLevel level) : LogCapture(level, {}) {}

LogCapture::LogCapture(engine::LogLevel level, std::function<void(const std::string&)> onLine)
    : LogCapture(std::optional<engine::LogLevel>(level), std::move(onLine)) {}

LogCapture::LogCapture(std::optional<engine::LogLevel> level,
                       std::function<void(const std::string&)> onLine)
    : level_(level), onLine_(std::move(onLine)) {
    // The sink holds this, so the object must stay where it is and the destructor must remove the
    // sink.
    sink_ = engine::Log::AddSink([this](engine::LogLevel l, const std::string& line) {
        if (level_ && l != *level_) return;
        lines_.push_back(line);
        if (onLine_) onLine_(line);
    });
}

LogCapture::~LogCapture() {
    engine::Log::RemoveSink(sink_);
}

std::size_t LogCapture::Count(std::string_view part) const {
    std::size_t n = 0;
    for (const std::string& line : lines_)
        n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace support
