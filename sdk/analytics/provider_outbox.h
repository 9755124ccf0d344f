#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "sdk/analytics/collector_uploader.h"
#include "sdk/analytics/json_lines_file.h"

namespace sdk::analytics {

/// Where the provider clients' calls go.
struct OutboxOptions {
    std::string folder;  // "<folder>/<provider>.jsonl"; empty: no files
    std::uintmax_t fileLimit = JsonLinesFile::kDefaultLimit;
    std::size_t queueLimit = 10000;  // calls waiting for the disk; the oldest go when full
    UploaderOptions upload;          // upload.url empty: no collector
};

/// What the five provider clients share: each call, as its provider would receive it, becomes
/// one JSON line in the provider's file and, with a collector set, one event of a batch posted
/// to it. The caller only queues: files and the network are handled on threads of their own.
class ProviderOutbox {
public:
    using Observer = std::function<void(const std::string& provider, const nlohmann::json& call)>;

    /// `transport` may be empty when no collector is set.
    ProviderOutbox(OutboxOptions options, std::shared_ptr<ICollectorTransport> transport);
    /// Writes every queued line, then stops the uploader (which gets its last short try).
    ~ProviderOutbox();
    ProviderOutbox(const ProviderOutbox&) = delete;
    ProviderOutbox& operator=(const ProviderOutbox&) = delete;

    /// Queues `call` from `provider` ("firebase", "flurry", ...); adds its "time" (the wall
    /// clock, ms). Any thread; returns at once.
    void Record(const std::string& provider, nlohmann::json call);
    /// The same for a call whose JSON is built by `make` on the writer thread, so the frame
    /// that sends an event pays only for capturing it.
    void Record(const std::string& provider, std::function<nlohmann::json()> make);
    /// Sees every call as it is recorded, on the recording thread (tests, the developer view).
    void SetObserver(Observer observer);

    /// Waits until every recorded line is in its file, at most `limit`; true when done.
    bool WaitWritten(std::chrono::milliseconds limit) const;
    /// Lines lost to a full disk queue or an unwritable file.
    std::uint64_t LostLines() const;
    const CollectorUploader* Uploader() const { return uploader_.get(); }
    /// The file of `provider` (empty without a folder).
    std::string FilePath(const std::string& provider) const;

private:
    struct Line {
        std::string provider;
        nlohmann::json call;
        std::function<nlohmann::json()> make;  // builds `call` when set
        std::int64_t time = 0;
    };
    void Queue(Line line);
    void Run();

    OutboxOptions options_;
    std::unique_ptr<CollectorUploader> uploader_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<Line> queue_;
    bool writing_ = false;
    bool stopping_ = false;
    std::uint64_t lost_ = 0;
    Observer observer_;
    std::map<std::string, std::unique_ptr<JsonLinesFile>> files_;  // writer thread only
    std::thread thread_;
};

}  // namespace sdk::analytics
