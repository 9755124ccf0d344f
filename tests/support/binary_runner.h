#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace support {

/// How one run of the game binary ended.
struct RunResult {
    /// The exit status; -1 when the child died of a signal or was killed after the time limit.
    int exitCode = -1;
    std::string stderrText;
};

/// How to start the game binary. SDL always gets its dummy video and audio drivers.
struct RunOptions {
    /// Variables removed from the child's environment.
    std::vector<std::string> unsetEnv;
    /// Variables set in the child's environment (after the removals).
    std::vector<std::pair<std::string, std::string>> setEnv;
    /// Where the child's stderr goes; empty: a temporary file, read back into the result.
    std::string stderrFile;
    /// A hung child is killed after this long (RunBinary only); zero waits for ever.
    std::chrono::milliseconds timeLimit{0};
    /// Runs in the child just before exec; false ends the child with exit code 126.
    std::function<bool()> beforeExec;
    /// False (the default): the run starts as a player who accepted the privacy policy on an
    /// earlier day (`--set` of the consent keys). True: a first install, the dialog asks.
    bool firstInstall = false;
};

/// Starts MERGELINE_BINARY with `args` (stdout to /dev/null) and returns the child's pid;
/// the caller waits for it. `options.stderrFile` should be set to see what it wrote.
pid_t SpawnBinary(const std::vector<std::string>& args, const RunOptions& options = {});

/// Runs MERGELINE_BINARY with `args` to its end (or the time limit).
RunResult RunBinary(const std::vector<std::string>& args, const RunOptions& options = {});

}  // namespace support
