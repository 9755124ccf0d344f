#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Opens a web address outside the game (the store page): on the desktop the system's
/// browser through `xdg-open`, started with an argument vector (no shell between), so an
/// address can never become a command.
///
/// Only plain http:// and https:// addresses are handed on: anything else (file://,
/// javascript:, intent:, an address holding a space or a control character such as a line
/// break) is refused with a log line and nothing is started. Main thread only.
class OpenAddress {
public:
    /// What actually opens an allowed address; true when it was handed over.
    using Opener = std::function<bool(const std::string& address)>;

    /// Whether `address` may be opened: http:// or https://, a host, at most 2048
    /// characters, no space, control or non-ASCII character.
    static bool IsAllowed(std::string_view address);
    /// Opens `address` when allowed; false when refused or the opener failed.
    static bool Open(const std::string& address);
    /// Replaces the opener (headless runs and tests); an empty one restores the system's.
    static void SetOpener(Opener opener);

    /// The desktop's opener: `xdg-open address`, detached, its output discarded. It does not
    /// wait for the browser: only for the short-lived process that starts it.
    static bool SystemOpen(const std::string& address);
    /// An opener that only writes the log line (a headless run opens no browser).
    static bool LogOnly(const std::string& address);
};

}  // namespace engine
