#include "engine/platform/open_address.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr std::size_t kLongestAddress = 2048;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The address as a log may show it: control characters escaped, so a refused address cannot
// forge log lines.
std::string Printable(std::string_view s) {
    std::string out;
    for (char c : s.substr(0, 200)) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    if (s.size() > 200) out += "...";
    return out;
}

// xdg-open on the PATH, found before forking (the child may only exec).
std::string FindOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            std::string candidate = dir + "/" + program;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}

}  // namespace

namespace {
OpenAddress::Opener& Current() {
    static OpenAddress::Opener opener;
    return opener;
}
}  // namespace

bool OpenAddress::IsAllowed(std::string_view address) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(address, "https://")) {
        schemeLength = 8;
    } else if (StartsWithNoCase(address, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    if (address.size() > kLongestAddress) return false;
    for (char c : address) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return false;
    }
    // A host must follow the scheme.
    std::string_view rest = address.substr(schemeLength);
    return !rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#';
}

bool OpenAddress::Open(const std::string& address) {
    if (!IsAllowed(address)) {
        Log::Warning("Open address refused (only http:// and https:// addresses): " +
                     Printable(address));
        return false;
    }
    Log::Info("Open address " + address);
    const Opener& opener = Current();
    return opener ? opener(address) : SystemOpen(address);
}

void OpenAddress::SetOpener(Opener opener) {
    Current() = std::move(opener);
}

bool OpenAddress::LogOnly(const std::string&) {
    return true;
}

bool OpenAddress::SystemOpen(const std::string& address) {
    std::string program = FindOnPath("xdg-open");
    if (program.empty()) {
        Log::Warning("Open address: xdg-open not found on the PATH");
        return false;
    }
    // Everything the child needs is made before the fork: after it, only calls that are safe
    // in a copy of a threaded process.
    std::vector<char*> argv = {const_cast<char*>("xdg-open"), const_cast<char*>(address.c_str()),
                               nullptr};
    const char* file = program.c_str();
    pid_t child = fork();
    if (child < 0) {
        Log::Warning("Open address: cannot start xdg-open");
        return false;
    }
    if (child == 0) {
        // The middle process exits at once, so the browser's opener is nobody's child to
        // reap and the game never waits for it.
        pid_t opener = fork();
        if (opener == 0) {
            int null = open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, 0);
                dup2(null, 1);
                dup2(null, 2);
            }
            execv(file, argv.data());
            _exit(127);
        }
        _exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    bool started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!started) Log::Warning("Open address: cannot start xdg-open");
    return started;
}

}  // namespace engine
