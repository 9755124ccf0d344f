#pragma once

#include <memory>

#include "engine/net/http_client.h"

namespace engine {

/// The platform's HTTP client: libcurl on the desktop, the browser's fetch in a browser build.
std::unique_ptr<HttpClient> CreatePlatformHttpClient();

}  // namespace engine
