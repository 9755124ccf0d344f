/*
 * Hands out the installed client through an atomic pointer it does not own, or a shared offline
 * client while that pointer is null.
 */
#include "engine/net/http.h"

#include <atomic>

#include "engine/net/offline_http_client.h"

namespace engine {

namespace {

OfflineHttpClient& Offline() {
    static OfflineHttpClient offline;
    return offline;
}

std::atomic<HttpClient*> installed{nullptr};

}  // namespace

HttpClient& Http::Client() {
    HttpClient* c = installed.load();
    return c ? *c : Offline();
}

void Http::SetClient(HttpClient* client) {
    installed.store(client);
}

}  // namespace engine
