#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// A sound in memory: mono 16-bit samples at `kSampleRate`. The samples are made on first use
/// by the clip's maker, so a clip nobody hears (headless, muted) costs nothing.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    using Maker = std::function<std::vector<std::int16_t>()>;

    AudioClip(std::string name, float lengthSeconds, Maker maker)
        : name_(std::move(name)), length_(lengthSeconds), maker_(std::move(maker)) {}

    const std::string& name() const { return name_; }
    /// Seconds at pitch 1.
    float length() const { return length_; }
    /// The samples, made now if not yet made (safe from any thread).
    const std::vector<std::int16_t>& Samples() const;
    /// The samples exist (asking for them now will not wait).
    bool IsMade() const { return made_.load(); }

private:
    std::string name_;
    float length_;
    Maker maker_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> made_{false};
    mutable std::vector<std::int16_t> samples_;
};

/// Clips are shared: a source holds one while it may play it.
using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
