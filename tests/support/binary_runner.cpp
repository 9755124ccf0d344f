/*
 * Starts the game binary as a child process and, for RunBinary, waits for it and collects its exit
 * code and stderr. SpawnBinary forks, redirects the output, prepares the environment and executes;
 * RunBinary builds on it, adding a temporary stderr file and a time limit. Callers of SpawnBinary
 * must reap the child themselves.
 */
#include "tests/support/binary_runner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace support {

pid_t SpawnBinary(const std::vector<std::string>& args, const RunOptions& options) {
    // Everything the child needs is built before fork: only exec-safe calls run after it.
    std::string bin = MERGELINE_BINARY;
    std::vector<std::string> copy;
    if (!options.firstInstall) {
        copy = {"--set", "Privacy.IsApplied=1", "--set", "FirstEnterSaveKey=1"};
    }
    copy.insert(copy.end(), args.begin(), args.end());
    // Holds bare pointers into bin and copy, so neither may change from here to execv. The list
    // must end in a null pointer.
    std::vector<char*> argv = {bin.data()};
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string errFile = options.stderrFile.empty() ? "/dev/null" : options.stderrFile;

    pid_t pid = fork();
    if (pid == 0) {
        if (FILE* err = std::fopen(errFile.c_str(), "w")) dup2(fileno(err), 2);
        if (FILE* out = std::fopen("/dev/null", "w")) dup2(fileno(out), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Removals and settings follow the SDL defaults, so a caller that names one of those
        // variables has the last word.
        for (const std::string& name : options.unsetEnv)
            unsetenv(name.c_str());
        for (const auto& [name, value] : options.setEnv)
            setenv(name.c_str(), value.c_str(), 1);
        if (options.beforeExec && !options.beforeExec()) _exit(126);
        execv(bin.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream flushing
        // inherited from the parent.
        _exit(127);
    }
    return pid;
}

RunResult RunBinary(const std::vector<std::string>& args, const RunOptions& options) {
    RunOptions opts = options;
    std::string tempErr;
    if (opts.stderrFile.empty()) {
        char tmpl[] = "/tmp/mergeline-stderr-XXXXXX";
        int fd = mkstemp(tmpl);
        if (fd >= 0) {
            close(fd);
            tempErr = tmpl;
            opts.stderrFile = tempErr;
        }
    }
    RunResult r;
    pid_t pid = SpawnBinary(args, opts);
    if (pid < 0) return r;
    int status = 0;
    bool killed = false;
    if (opts.timeLimit.count() > 0) {
        auto deadline = std::chrono::steady_clock::now() + opts.timeLimit;
        // WNOHANG returns 0 while the child still runs, so the loop looks again every 20
        // milliseconds.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                // Collects the killed child, which would otherwise remain as a zombie.
                waitpid(pid, &status, 0);
                killed = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    } else {
        waitpid(pid, &status, 0);
    }
    // In all other cases exitCode keeps its default of -1.
    if (!killed && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    std::ifstream in(opts.stderrFile);
    std::stringstream ss;
    ss << in.rdbuf();
    r.stderrText = ss.str();
    if (!tempErr.empty()) {
        std::error_code ec;
        std::filesystem::remove(tempErr, ec);
    }
    return r;
}

}  // namespace support
