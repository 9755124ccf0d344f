#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace sdk::remote {

/// The remote configuration backend as the remote package calls it: defaults, a fetch from
/// the server, activation of what was fetched, and reads of the active values as text.
/// Completions run on the main loop.
class RemoteConfigBackend {
public:
    virtual ~RemoteConfigBackend() = default;

    /// Values read when neither an activation nor an earlier run supplied the key.
    virtual void SetDefaultsAsync(std::map<std::string, std::string> defaults) = 0;
    /// Asks the server unless the last successful fetch is younger than `cacheAge` (zero:
    /// always ask). `onDone(true)` when fresh values arrived; a failure is `onDone(false)`,
    /// once, never an exception.
    virtual void FetchAsync(std::chrono::seconds cacheAge, std::function<void(bool)> onDone) = 0;
    /// Makes the fetched values the active ones and keeps them for later runs; `onDone(true)`
    /// when there was something new to activate.
    virtual void ActivateAsync(std::function<void(bool)> onDone) = 0;
    /// The active value, else the default, else the empty text.
    virtual std::string GetValue(const std::string& key) const = 0;
};

}  // namespace sdk::remote
