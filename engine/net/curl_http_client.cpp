/*
 * Runs HTTP requests through libcurl on a background thread and hands the results to the thread
 * that calls Drain(). Send() queues a Transfer and wakes the worker, which prepares it, drives it
 * with the multi handle and files a Finished entry. The callbacks map decides which requests are
 * still wanted: cancelling removes the entry, and a later result for that id is dropped. The
 * queues and the map are shared under one mutex, while the transfers are driven by the worker
 * alone.
 */
#include "engine/net/curl_http_client.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <curl/curl.h>

namespace engine {

namespace {

constexpr const char* kProtocols = "http,https";

void InitCurlOnce() {
    static std::once_flag once;
    // curl_global_init must come before other libcurl use, and several clients may be created,
    // even at once.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One request on its way: everything libcurl points into lives here until the handle goes.
struct Transfer {
    Transfer(HttpRequestId requestId, HttpRequest r) : id(requestId), request(std::move(r)) {}
    ~Transfer() {
        // The handle goes first, since libcurl may use the header list until then.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
    // libcurl holds the address of this object and its buffers, so it stays in one place behind a
    // unique_ptr.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    HttpRequestId id;
    HttpRequest request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

struct Finished {
    HttpRequestId id;
    HttpResponse response;
};

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    // Comparing with the room left avoids an overflowing sum: with a cap of 100 and 90 held, 11
    // more bytes are refused. The body never grows past the cap, so the subtraction cannot wrap.
    if (bytes > t->request.maxBodyBytes - t->body.size()) {
        t->overCap = true;
        return 0;  // less than given: libcurl stops reading
    }
    t->body.append(data, bytes);
    return bytes;
}

std::string OverCapText(const HttpRequest& r) {
    return "the answer is larger than " + std::to_string(r.maxBodyBytes) + " bytes";
}

std::string TimeoutText(const HttpRequest& r) {
    return "no answer within " + std::to_string(r.timeout.count()) + " ms";
}

bool HasLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos;
}

// Sets the handle up; an empty text means it is ready to go, otherwise why it cannot.
std::string Prepare(Transfer& t, const CurlHttpClient::Options& options) {
    t.easy = curl_easy_init();
    if (!t.easy) return "libcurl could not make a transfer";
    const HttpRequest& r = t.request;
    CURL* e = t.easy;
    // For CURLOPT_TIMEOUT_MS, 0 means no limit, so a timeout of 0 or less becomes 1 ms.
    long timeoutMs = static_cast<long>(std::max<std::int64_t>(1, r.timeout.count()));
    // Every option that keeps the transfer safe must take, or nothing is sent.
    bool ok =
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str()) == CURLE_OK &&
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kProtocols) == CURLE_OK &&
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols) == CURLE_OK &&
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(r.maxRedirects)) == CURLE_OK &&
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes)) ==
            CURLE_OK;
    if (!ok) return "libcurl refused the transfer's settings";
    // Run() gets from a finished easy handle back to its Transfer through this pointer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // signals would hit the game's thread
    // Cleanup must not wait for a name lookup that hangs: the quit would wait with it.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, options.userAgent.c_str());
    if (!options.caFile.empty() &&
        curl_easy_setopt(e, CURLOPT_CAINFO, options.caFile.c_str()) != CURLE_OK) {
        return "libcurl refused the certificate file";
    }
    for (const auto& [name, value] : r.headers) {
        // A line break inside a name or value would let one header turn into several.
        if (HasLineBreak(name) || HasLineBreak(value) || name.empty()) {
            return "header '" + name + "' is not one line";
        }
        t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
    }
    if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    if (r.method == HttpRequest::Method::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // libcurl does not copy this body. It stays valid because the Transfer owns the request
        // until the handle is gone.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    return {};
}

HttpResponse Outcome(Transfer& t, CURLcode code) {
    HttpResponse out;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    out.status = static_cast<int>(status);
    // Checked before the generic failure, because stopping in OnData() arrives here as a write
    // error.
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        out.error = OverCapText(t.request);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        out.error = TimeoutText(t.request);
    } else if (code != CURLE_OK) {
        out.error = curl_easy_strerror(code);
        if (t.errorText[0]) out.error += std::string(": ") + t.errorText;
    } else {
        out.body = std::move(t.body);
        // The body is kept for a status such as 404 too, alongside the error text.
        if (status < 200 || status > 299) out.error = "HTTP status " + std::to_string(status);
    }
    return out;
}

}  // namespace

struct CurlHttpClient::Worker {
    explicit Worker(Options o) : options(std::move(o)) {
        InitCurlOnce();
        multi = curl_multi_init();
        if (multi) {
            curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, options.maxConnections);
            // Started last, once the members that Run() uses are ready. Without a multi handle
            // there is no thread, and Send() answers with an error.
            thread = std::thread([this] { Run(); });
        }
    }
    ~Worker() {
        // The thread must be joined before the multi handle it uses is freed.
        Stop();
        if (multi) curl_multi_cleanup(multi);
    }

    void Wake() {
        // May be called from another thread. A wakeup sent while the worker is busy is not lost:
        // the next curl_multi_poll returns at once.
        if (multi) curl_multi_wakeup(multi);
    }

    // Waiting requests are dropped without their callbacks running. The lock is released before
    // the join, since the worker needs it to see stopping. A second call finds nothing left to
    // join.
    void Stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            incoming.clear();
            callbacks.clear();
            finished.clear();
        }
        Wake();
        if (thread.joinable()) thread.join();
    }

    void Finish(HttpRequestId id, HttpResponse response) {
        std::lock_guard lock(mutex);
        // A request cancelled while under way has no callback entry any more, so its result is
        // discarded.
        if (callbacks.count(id)) finished.push_back({id, std::move(response)});
    }

    void Run() {
        std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> active;
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> fresh;
            std::vector<HttpRequestId> gone;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                fresh.swap(incoming);
                gone.swap(cancelled);
            }
            for (HttpRequestId id : gone) {
                auto it = active.find(id);
                if (it == active.end()) continue;
                curl_multi_remove_handle(multi, it->second->easy);
                active.erase(it);
            }
            for (auto& t : fresh) {
                std::string why = Prepare(*t, options);
                if (why.empty() && curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
                    why = "libcurl could not start the transfer";
                }
                if (!why.empty()) {
                    HttpResponse failed;
                    failed.error = why;
                    Finish(t->id, std::move(failed));
                    continue;
                }
                HttpRequestId id = t->id;
                active.emplace(id, std::move(t));
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
                if (m->msg != CURLMSG_DONE) continue;
                Transfer* t = nullptr;
                curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
                // The result is copied out first, because removing the handle invalidates m.
                CURLcode code = m->data.result;
                curl_multi_remove_handle(multi, m->easy_handle);
                if (!t) continue;
                // Outcome() still reads the easy handle, so it must run before the erase destroys
                // the Transfer.
                Finish(t->id, Outcome(*t, code));
                active.erase(t->id);
            }
            // Sleeps until a socket wants attention, a timer of libcurl's is due or Wake().
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& [id, t] : active) {
            // Handles leave the multi before the Transfers, destroyed along with active, clean
            // them up.
            curl_multi_remove_handle(multi, t->easy);
        }
    }

    Options options;
    CURLM* multi = nullptr;
    std::thread thread;

    mutable std::mutex mutex;  // guards what follows
    std::vector<std::unique_ptr<Transfer>> incoming;
    std::vector<HttpRequestId> cancelled;
    std::vector<Finished> finished;
    std::unordered_map<HttpRequestId, HttpCallback> callbacks;  // the requests still wanted
    HttpRequestId nextId = 1;
    bool stopping = false;
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options)
    : worker_(std::make_unique<Worker>(std::move(options))) {}

CurlHttpClient::~CurlHttpClient() = default;

HttpRequestId CurlHttpClient::Send(HttpRequest request, HttpCallback onDone) {
    Worker& w = *worker_;
    {
        std::lock_guard lock(w.mutex);
        // Ids start at 1, so 0 tells the caller that nothing was queued.
        if (w.stopping) return 0;
        HttpRequestId id = w.nextId++;
        w.callbacks.emplace(id, std::move(onDone));
        if (!w.multi || !IsHttpAddress(request.url)) {
            HttpResponse refused;
            refused.error = w.multi ? "only http:// and https:// addresses are allowed"
                                    : "libcurl could not start";
            // A refusal is queued like a result, so its callback runs from Drain() and not inside
            // Send().
            w.finished.push_back({id, std::move(refused)});
            return id;
        }
        w.incoming.push_back(std::make_unique<Transfer>(id, std::move(request)));
        w.Wake();
        return id;
    }
}

void CurlHttpClient::Cancel(HttpRequestId id) {
    Worker& w = *worker_;
    {
        std::lock_guard lock(w.mutex);
        // Erasing the callback is what cancels: a result already waiting in finished is skipped by
        // Drain().
        if (w.callbacks.erase(id) == 0) return;
        auto before = w.incoming.size();
        std::erase_if(w.incoming, [id](const auto& t) { return t->id == id; });
        if (w.incoming.size() != before) return;  // never reached the worker
        w.cancelled.push_back(id);
    }
    w.Wake();
}

std::size_t CurlHttpClient::Drain() {
    Worker& w = *worker_;
    std::vector<Finished> done;
    {
        std::lock_guard lock(w.mutex);
        if (w.finished.empty()) return 0;
        // Swapping lets the callbacks run without the lock, so they can call Send() or Cancel().
        // Results that arrive meanwhile wait for the next Drain().
        done.swap(w.finished);
    }
    std::size_t ran = 0;
    for (Finished& f : done) {
        HttpCallback callback;
        {
            // One at a time: a callback may cancel a request whose result waits behind it.
            std::lock_guard lock(w.mutex);
            auto it = w.callbacks.find(f.id);
            if (it == w.callbacks.end()) continue;
            callback = std::move(it->second);
            w.callbacks.erase(it);
        }
        // Counted even when the request came with an empty callback.
        ++ran;
        if (callback) callback(f.response);
    }
    return ran;
}

std::size_t CurlHttpClient::Pending() const {
    std::lock_guard lock(worker_->mutex);
    // Includes requests whose result is still waiting for Drain().
    return worker_->callbacks.size();
}

void CurlHttpClient::Shutdown() {
    // Afterwards Send() returns 0, and callbacks that have not yet run are gone.
    worker_->Stop();
}

}  // namespace engine
