/*
 * Runs HTTP requests through the browser's fetch on the main thread and hands their results back
 * from Drain. A request goes from Send into transfers_ and toStart_, Drain starts it, and
 * OnSuccess or OnError turns the browser's answer into an HttpResponse that Finished puts in done_
 * for a later Drain to deliver. One mutex guards these containers, nextId_ and shutdown_. It is
 * not recursive, so callbacks and emscripten_fetch_close run outside it.
 */
#include "engine/net/fetch_http_client.h"

#ifdef __EMSCRIPTEN__

#include <cstring>
#include <string>
#include <utility>

#include <emscripten/fetch.h>
#include <emscripten/threading.h>

namespace engine {

// Everything one fetch needs until its answer comes. The map in the client owns it, and the
// browser callback gets a raw pointer to it through userData, so it must stay at one address while
// the fetch runs.
struct FetchHttpClient::Transfer {
    // Null once Shutdown has let go of the transfer; the browser callback must then delete it.
    FetchHttpClient* owner = nullptr;
    HttpRequestId id = 0;
    HttpRequest request;
    HttpCallback onDone;
    // Null until Start has run, which tells Cancel and Shutdown that there is nothing to close.
    emscripten_fetch_t* fetch = nullptr;
    std::vector<const char*> headerPointers;  // null-terminated name, value list for fetch
    bool cancelled = false;                   // off the main thread: dropped when its answer comes
};

FetchHttpClient::FetchHttpClient() = default;

FetchHttpClient::~FetchHttpClient() {
    Shutdown();
}

// Only queues the request, whichever thread calls; fetch is first touched in Drain. A refused
// address still gets an id and fails through done_, so its callback also waits for Drain.
HttpRequestId FetchHttpClient::Send(HttpRequest request, HttpCallback onDone) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (shutdown_) return 0;
    HttpRequestId id = nextId_++;
    auto transfer = std::make_unique<Transfer>();
    transfer->owner = this;
    transfer->id = id;
    transfer->onDone = std::move(onDone);
    bool allowed = IsHttpAddress(request.url);
    // Copied before the request is moved away, since the error text below still needs the address.
    std::string url = request.url;
    transfer->request = std::move(request);
    if (!allowed) {
        HttpResponse r;
        r.error = "only http and https addresses are sent: '" + url + "'";
        done_.emplace_back(std::move(transfer->onDone), std::move(r));
        return id;
    }
    transfers_[id] = std::move(transfer);
    toStart_.push_back(id);
    return id;
}

void FetchHttpClient::Cancel(HttpRequestId id) {
    std::unique_ptr<Transfer> closed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = transfers_.find(id);
        if (it == transfers_.end()) return;
        Transfer& t = *it->second;
        t.onDone = nullptr;
        // Fetch is the main thread's: elsewhere the transfer runs on and its answer is dropped.
        if (t.fetch && !emscripten_is_main_browser_thread()) {
            // The entry stays in transfers_ because userData still points at it. Pending stops
            // counting it, and Finished later erases it without queueing an answer.
            t.cancelled = true;
            return;
        }
        // Taken out of the map so that the close below runs without the mutex while the request's
        // strings are still alive.
        closed = std::move(it->second);
        transfers_.erase(it);
    }
    // Closing aborts the transfer; no callback of it runs afterwards.
    if (closed->fetch) emscripten_fetch_close(closed->fetch);
}

void FetchHttpClient::Start(HttpRequestId id) {
    Transfer* t = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = transfers_.find(id);
        if (it == transfers_.end()) return;  // cancelled before it started
        t = it->second.get();
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // requestMethod is a character array inside attr, so the name is copied in rather than pointed
    // to.
    std::strcpy(attr.requestMethod,
                t->request.method == HttpRequest::Method::Post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // The time limit is handed over here, so time spent waiting for Drain does not count against
    // it.
    attr.timeoutMSecs = static_cast<unsigned long>(t->request.timeout.count());
    attr.onsuccess = &FetchHttpClient::OnSuccess;
    attr.onerror = &FetchHttpClient::OnError;
    attr.userData = t;
    // The pointers refer to strings inside the transfer's own request, so the headers must not
    // change while the list is in use. One JSON header gives "Content-Type", "application/json",
    // null.
    for (const auto& [name, value] : t->request.headers) {
        t->headerPointers.push_back(name.c_str());
        t->headerPointers.push_back(value.c_str());
    }
    t->headerPointers.push_back(nullptr);
    attr.requestHeaders = t->headerPointers.data();
    if (t->request.method == HttpRequest::Method::Post) {
        attr.requestData = t->request.body.data();
        attr.requestDataSize = t->request.body.size();
    }
    t->fetch = emscripten_fetch(&attr, t->request.url.c_str());
}

// Moves an answer from transfers_ to done_, so done_ keeps the order in which transfers finished.
// An id that is no longer in the map was cancelled or shut down, and its response is discarded.
void FetchHttpClient::Finished(HttpRequestId id, HttpResponse response) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    if (!it->second->cancelled)
        done_.emplace_back(std::move(it->second->onDone), std::move(response));
    transfers_.erase(it);
}

namespace {

HttpResponse ResponseOf(emscripten_fetch_t* fetch, const HttpRequest& request, bool success) {
    HttpResponse r;
    r.status = fetch->status;
    // An answer of exactly maxBodyBytes still passes: with the default cap, 1048576 bytes are
    // accepted and 1048577 fail with the status kept and the body empty.
    if (fetch->numBytes > request.maxBodyBytes) {
        r.error = "the answer is larger than " + std::to_string(request.maxBodyBytes) + " bytes";
        return r;
    }
    if (fetch->data) r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    // Success needs both the success callback and a 2xx status. A 500 keeps its body but gets the
    // error "HTTP status 500", while status 0 means that no HTTP answer came at all.
    if (success && fetch->status >= 200 && fetch->status < 300) return r;
    if (fetch->status == 0) {
        r.error = "no answer within " + std::to_string(request.timeout.count()) +
                  " ms or no server at " + request.url;
    } else {
        r.error = "HTTP status " + std::to_string(fetch->status);
    }
    return r;
}

}  // namespace

void FetchHttpClient::OnSuccess(emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    // The response is built before the close, which frees the fetch and its data.
    HttpResponse r = ResponseOf(fetch, t->request, true);
    emscripten_fetch_close(fetch);
    if (!t->owner) {
        delete t;  // its client shut down off the main thread
        return;
    }
    t->owner->Finished(t->id, std::move(r));
}

// Fetch reports statuses outside 2xx here as well as network failures, so a 404 arrives with a
// status and perhaps a body.
void FetchHttpClient::OnError(emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    HttpResponse r = ResponseOf(fetch, t->request, false);
    emscripten_fetch_close(fetch);
    if (!t->owner) {
        delete t;  // its client shut down off the main thread
        return;
    }
    t->owner->Finished(t->id, std::move(r));
}

std::size_t FetchHttpClient::Drain() {
    std::vector<HttpRequestId> starts;
    std::vector<std::pair<HttpCallback, HttpResponse>> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Both queues are swapped out under the lock, so callbacks below may call Send or Cancel
        // without a deadlock. What they send is started by the next Drain.
        starts.swap(toStart_);
        ready.swap(done_);
    }
    for (HttpRequestId id : starts)
        Start(id);
    for (auto& [callback, response] : ready) {
        if (callback) callback(response);
    }
    return ready.size();
}

// Counts undelivered answers plus transfers not cancelled: with two in done_ and three in
// transfers_, one of them cancelled, the result is 4.
std::size_t FetchHttpClient::Pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t live = done_.size();
    for (const auto& [id, t] : transfers_)
        live += t->cancelled ? 0 : 1;
    return live;
}

void FetchHttpClient::Shutdown() {
    std::map<HttpRequestId, std::unique_ptr<Transfer>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        shutdown_ = true;
        // The map is emptied under the lock and its transfers closed after it. A second call, such
        // as the destructor's, finds nothing left to drop.
        dropped.swap(transfers_);
        toStart_.clear();
        done_.clear();
    }
    for (auto& [id, t] : dropped) {
        // Never started, so no browser callback holds a pointer to it and it is freed along with
        // the map.
        if (!t->fetch) continue;
        if (emscripten_is_main_browser_thread()) {
            emscripten_fetch_close(t->fetch);
        } else {
            // Its answer still comes to the main thread and needs the transfer to drop it.
            t->owner = nullptr;
            t.release();
        }
    }
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
