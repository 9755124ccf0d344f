#pragma once

#include <cstddef>

#include "engine/net/http_client.h"

namespace engine {

/// Where game code finds the HTTP client. The application installs its client at start-up
/// and drains it once per frame; until then (and in tests that install none) every request
/// fails with "no network" from the next Drain.
class Http {
public:
    static HttpClient& Client();
    /// `client` must outlive its installation; nullptr puts the offline client back.
    static void SetClient(HttpClient* client);
    /// Client().Drain(): the frame's one call.
    static std::size_t Drain() { return Client().Drain(); }
};

}  // namespace engine
