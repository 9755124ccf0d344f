/*
 * Fills the samples under call_once, so threads that ask together wait for one maker run.
 */
#include "engine/audio/audio_clip.h"

namespace engine {

const std::vector<std::int16_t>& AudioClip::Samples() const {
    std::call_once(once_, [this] {
        if (maker_) samples_ = maker_();
        made_.store(true);
    });
    return samples_;
}

}  // namespace engine
