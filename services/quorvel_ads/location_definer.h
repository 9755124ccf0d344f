#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/net/http_client.h"

namespace quorvel::ads {

/// Reads the visitor's interface-language code from a public page of the search service: one
/// GET, the code taken from the page's text, "default" when the page cannot be had.
class LocationDefiner : public engine::Component {
public:
    /// The code when the page could not be fetched.
    static constexpr const char* kDefaultCode = "default";

    /// The page; http:// and https:// only (anything else ends as "default").
    std::string Url;
    /// Seconds the request may take; then the code is "default".
    float TimeLimit = 3;
    /// A larger page is not read to its end: "default".
    std::size_t MaxBodyBytes = 1u << 20;

    /// Reads Url, TimeLimit and MaxBodyBytes from the settings file (assets/location.json);
    /// throws engine::AssetError naming the file and the field.
    void LoadSettings(const std::string& file = "location.json");

    /// Starts the request; `onComplete` gets the code on the main loop, once, from a later
    /// frame. A second launch while one runs replaces it.
    void Launch(std::function<void(const std::string&)> onComplete);
    /// Drops the request: the callback will not run.
    void Abandon();

    /// The code a page's text carries: the first match of "google.kHL='[a-zA-Z]+'" with every
    /// "google.kHL='" and every "'" taken out; the empty text when nothing matches.
    static std::string CodeFromPage(std::string_view page);

    void OnDestroy() override { Abandon(); }

private:
    void Complete(const std::string& code);

    std::function<void(const std::string&)> onComplete_;
    engine::HttpClient* client_ = nullptr;  // the one the request went to
    engine::HttpRequestId request_ = 0;
};

}  // namespace quorvel::ads
