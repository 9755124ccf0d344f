#include "engine/audio/audio_clip.h"

namespace engine {

const std::vector<std::int16_t>& AudioClip::Samples() const {
    std::call_once(made_, [this] {
        if (maker_) samples_ = maker_();
    });
    return samples_;
}

}  // namespace engine
