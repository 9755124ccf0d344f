/*
 * Chooses the HTTP client at compile time: the fetch one under Emscripten, otherwise the libcurl
 * one with its default options.
 */
#include "engine/net/platform_http_client.h"

#ifdef __EMSCRIPTEN__
#include "engine/net/fetch_http_client.h"
#else
#include "engine/net/curl_http_client.h"
#endif

namespace engine {

std::unique_ptr<HttpClient> CreatePlatformHttpClient() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<FetchHttpClient>();
#else
    return std::make_unique<CurlHttpClient>();
#endif
}

}  // namespace engine
