/*
 * Reads the remote settings from a JSON asset and checks them field by field, with an address
 * override kept for the whole process. The override has to be set before Load, because settings
 * already loaded are not touched by it.
 */
#include "services/quorvel_remote/remote_settings.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_reader.h"
#include "engine/net/http_request.h"

namespace quorvel::remote {

namespace {

// A function-local static is built on first use, so it does not depend on the initialization order
// of other files.
std::string& UrlOverride() {
    static std::string url;
    return url;
}

}  // namespace

void RemoteSettings::SetUrlOverride(std::string url) {
    UrlOverride() = std::move(url);
}

std::optional<RemoteSettings> RemoteSettings::Load(const std::string& file) {
    if (!engine::Assets::Exists(file)) return std::nullopt;
    const nlohmann::json json = engine::Assets::ReadJson(file);
    engine::JsonReader r(file, json);
    RemoteSettings s;
    s.ProjectNameForVariable = r.String("ProjectNameForVariable");
    if (s.ProjectNameForVariable.empty()) r.Fail("ProjectNameForVariable", "must not be empty");
    s.PrivacyPolicyVariable = r.String("PrivacyPolicyVariable");
    if (s.PrivacyPolicyVariable.empty()) r.Fail("PrivacyPolicyVariable", "must not be empty");
    s.IsLoggerEnabled = r.Bool("IsLoggerEnabled", false);
    s.Url = r.String("Url", "");
    if (!s.Url.empty() && !engine::IsHttpAddress(s.Url)) {
        r.Fail("Url", "'" + s.Url + "' is not an http:// or https:// address");
    }
    // Applied after the file's own address was checked, so a malformed address in the file still
    // fails when an override is set.
    if (!UrlOverride().empty()) s.Url = UrlOverride();
    s.FetchTimeLimit =
        r.Float("FetchTimeLimit", s.FetchTimeLimit, {0.1, 60, "seconds the fetch may take"});
    // 16 << 20 is 16777216, which fits an int, so the casts in both directions lose nothing.
    s.MaxBodyBytes =
        static_cast<std::size_t>(r.Int("MaxBodyBytes", static_cast<int>(s.MaxBodyBytes),
                                       {1024, 16 << 20, "largest answer, bytes"}));
    return s;
}

}  // namespace quorvel::remote
