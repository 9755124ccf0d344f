#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace quorvel::remote {

/// The settings asset "Quorvel Remote Settings" (assets/quorvel_remote_settings.json).
struct RemoteSettings {
    static constexpr const char* kFile = "quorvel_remote_settings.json";

    std::string ProjectNameForVariable;  // the project word of the placement key
    std::string PrivacyPolicyVariable;   // remote key of the privacy text
    bool IsLoggerEnabled = false;
    /// The remote configuration server; empty: no network at all, every value its default.
    std::string Url;
    float FetchTimeLimit = 5;  // seconds; past it the fetch fails
    std::size_t MaxBodyBytes = 256u << 10;

    /// The settings, or nothing when the file does not exist. A field that is wrong throws
    /// engine::AssetError naming the file and the field. The address from SetUrlOverride wins
    /// over the file's.
    static std::optional<RemoteSettings> Load(const std::string& file = kFile);
    /// The server address given on the command line (--remote-url); empty: the file's.
    static void SetUrlOverride(std::string url);
};

}  // namespace quorvel::remote
