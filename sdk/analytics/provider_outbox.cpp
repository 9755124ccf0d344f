/*
 * Queues provider calls on the calling thread and lets one writer thread turn them into JSON lines
 * for the files and events for the uploader. A call goes from Record through Queue into queue_,
 * from which Run takes the whole backlog at once and works on it unlocked. mutex_ guards the
 * queue, the flags, the loss count and the observer. changed_ wakes both the writer waiting for
 * work and callers waiting in WaitWritten, hence notify_all.
 */
#include "sdk/analytics/provider_outbox.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/wall_clock.h"

namespace sdk::analytics {

ProviderOutbox::ProviderOutbox(OutboxOptions options,
                               std::shared_ptr<ICollectorTransport> transport)
    : options_(std::move(options)) {
    if (!options_.upload.url.empty() && transport) {
        if (options_.upload.spoolFile.empty() && !options_.folder.empty()) {
            options_.upload.spoolFile =
                (std::filesystem::path(options_.folder) / "collector_queue.jsonl").string();
        }
        uploader_ = std::make_unique<CollectorUploader>(options_.upload, std::move(transport));
    }
    // Started last, because Run reads options_ and uploader_ without the lock.
    thread_ = std::thread([this] { Run(); });
}

ProviderOutbox::~ProviderOutbox() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Run returns only once the queue is empty and uses uploader_ until then, so the uploader goes
    // after the join.
    thread_.join();
    uploader_.reset();
}

void ProviderOutbox::Record(const std::string& provider, nlohmann::json call) {
    Queue({provider, std::move(call), {}, engine::WallClock::NowMs()});
}

void ProviderOutbox::Record(const std::string& provider, std::function<nlohmann::json()> make) {
    Queue({provider, nullptr, std::move(make), engine::WallClock::NowMs()});
}

void ProviderOutbox::Queue(Line line) {
    // Copied out so that the observer runs unlocked and can call back into the outbox without a
    // deadlock.
    Observer observer;
    {
        std::lock_guard lock(mutex_);
        observer = observer_;
    }
    if (observer) {
        // Those who watch see the call at once, as it is written.
        if (line.make) {
            line.call = line.make();
            // Cleared so that the writer does not build the call a second time.
            line.make = nullptr;
        }
        line.call["time"] = line.time;
        observer(line.provider, line.call);
    }
    {
        std::lock_guard lock(mutex_);
        // A limit of 0 acts as 1. With a limit of 3 and three lines waiting, the oldest is dropped
        // and counted before the new one goes in.
        if (queue_.size() >= std::max<std::size_t>(options_.queueLimit, 1)) {
            queue_.pop_front();
            ++lost_;
        }
        queue_.push_back(std::move(line));
    }
    changed_.notify_all();
}

void ProviderOutbox::SetObserver(Observer observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

bool ProviderOutbox::WaitWritten(std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    // writing_ covers lines already taken off the queue but not yet in their files.
    return changed_.wait_for(lock, limit, [&] { return queue_.empty() && !writing_; });
}

std::uint64_t ProviderOutbox::LostLines() const {
    std::lock_guard lock(mutex_);
    return lost_;
}

std::string ProviderOutbox::FilePath(const std::string& provider) const {
    if (options_.folder.empty()) return {};
    return (std::filesystem::path(options_.folder) / (provider + ".jsonl")).string();
}

void ProviderOutbox::Run() {
    bool warned = false;
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        // Stopping ends the loop only when nothing is left to write.
        if (queue_.empty()) return;
        std::deque<Line> lines;
        lines.swap(queue_);
        writing_ = true;
        lock.unlock();

        std::uint64_t failed = 0;
        for (Line& line : lines) {
            if (line.make) line.call = line.make();
            line.call["time"] = line.time;
            // The text is taken before "provider" is added below, so that key appears only in the
            // collector's event.
            const std::string text = line.call.dump();
            if (!options_.folder.empty()) {
                auto& file = files_[line.provider];
                if (!file) {
                    file = std::make_unique<JsonLinesFile>(FilePath(line.provider),
                                                           options_.fileLimit);
                }
                if (!file->Append(text)) ++failed;
            }
            if (uploader_) {
                nlohmann::json event = std::move(line.call);
                event["provider"] = line.provider;
                uploader_->Enqueue(event.dump());
            }
        }
        for (auto& [name, file] : files_)
            file->Flush();
        if (failed && !warned) {
            engine::Log::Warning("Analytics: cannot write to " + options_.folder);
            warned = true;
        }

        lock.lock();
        lost_ += failed;
        writing_ = false;
        changed_.notify_all();
    }
}

}  // namespace sdk::analytics
