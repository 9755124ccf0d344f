#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace support {

/// Collects the game's log lines while it exists, so a test can say what was written.
class LogCapture {
public:
    /// Every line, whatever its level.
    LogCapture();
    /// Only the lines of `level`.
    explicit LogCapture(engine::LogLevel level);
    /// Only the lines of `level`, each also handed to `onLine` as it is written (a journal
    /// that shows the lines among other calls).
    LogCapture(engine::LogLevel level, std::function<void(const std::string&)> onLine);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    /// Lines that contain `part`.
    std::size_t Count(std::string_view part) const;
    bool Contains(std::string_view part) const { return Count(part) > 0; }
    /// Forgets what was collected so far (the set-up's own lines).
    void Clear() { lines_.clear(); }

private:
    LogCapture(std::optional<engine::LogLevel> level,
               std::function<void(const std::string&)> onLine);

    std::optional<engine::LogLevel> level_;
    std::function<void(const std::string&)> onLine_;
    std::vector<std::string> lines_;
    int sink_ = 0;
};

}  // namespace support
