#include "engine/net/http.h"

#include <atomic>
#include <cctype>

#include "engine/net/offline_http_client.h"

namespace engine {

namespace {

OfflineHttpClient& Offline() {
    static OfflineHttpClient offline;
    return offline;
}

std::atomic<HttpClient*> installed{nullptr};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsHttpAddress(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

HttpClient& Http::Client() {
    HttpClient* c = installed.load();
    return c ? *c : Offline();
}

void Http::SetClient(HttpClient* client) {
    installed.store(client);
}

}  // namespace engine
