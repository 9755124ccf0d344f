/*
 * Drives one voice on the current audio device and remembers which device issued it. Play is what
 * obtains a voice; the other methods reach the device only while the remembered one is still
 * current, because a voice number has no meaning on another device.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_device.h"

namespace engine {

int AudioSource::Voice() {
    AudioDevice& now = Audio::Device();
    if (device_ != &now) {
        // The device changed (sound opened after this source was made): the old voice is gone.
        device_ = &now;
        voice_ = now.OpenVoice();
    }
    return voice_;
}

void AudioSource::Play() {
    if (!clip) return;
    int v = Voice();
    if (v >= 0) device_->Play(v, clip, Heard(), pitch_, loop);
}

void AudioSource::Stop() {
    // Pointers are compared before any call, as the remembered device may already be destroyed.
    if (device_ == &Audio::Device() && voice_ >= 0) device_->Stop(voice_);
}

bool AudioSource::isPlaying() const {
    return device_ == &Audio::Device() && voice_ >= 0 && device_->IsPlaying(voice_);
}

void AudioSource::SetVolume(float value) {
    volume_ = std::clamp(value, 0.0f, 1.0f);
    if (device_ == &Audio::Device() && voice_ >= 0) device_->SetVolume(voice_, Heard());
}

void AudioSource::SetMute(bool value) {
    mute_ = value;
    if (device_ == &Audio::Device() && voice_ >= 0) device_->SetVolume(voice_, Heard());
}

void AudioSource::OnDestroy() {
    if (device_ == &Audio::Device() && voice_ >= 0) device_->CloseVoice(voice_);
    voice_ = -1;
    device_ = nullptr;
}

}  // namespace engine
