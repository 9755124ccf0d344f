/*
 * Discards each request but keeps its id and callback under a mutex, then fails everything waiting
 * with one shared response on Drain.
 */
#include "engine/net/offline_http_client.h"

#include <algorithm>

namespace engine {

HttpRequestId OfflineHttpClient::Send(HttpRequest, HttpCallback onDone) {
    std::lock_guard lock(mutex_);
    HttpRequestId id = nextId_++;
    waiting_.emplace_back(id, std::move(onDone));
    return id;
}

void OfflineHttpClient::Cancel(HttpRequestId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(waiting_, [id](const auto& w) { return w.first == id; });
}

std::size_t OfflineHttpClient::Drain() {
    std::vector<std::pair<HttpRequestId, HttpCallback>> due;
    {
        std::lock_guard lock(mutex_);
        // Callbacks run after the lock is released, so one may call Send; its new request waits
        // for the next Drain.
        due.swap(waiting_);
    }
    HttpResponse failed;
    failed.error = "no network";
    for (auto& [id, callback] : due) {
        if (callback) callback(failed);
    }
    return due.size();
}

std::size_t OfflineHttpClient::Pending() const {
    std::lock_guard lock(mutex_);
    return waiting_.size();
}

void OfflineHttpClient::Shutdown() {
    std::lock_guard lock(mutex_);
    waiting_.clear();
}

}  // namespace engine
