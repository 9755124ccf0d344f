/*
 * Stands in for a real device by keeping time instead of making sound: Play stores when the clip
 * would end, and IsPlaying compares that with the current world's unscaled time. Voice numbers are
 * indexes into a vector that never shrinks, and closed slots are handed out again before it grows.
 */
#include "engine/audio/silent_audio_device.h"

#include "engine/core/world.h"

namespace engine {

double SilentAudioDevice::Now() {
    World* w = World::CurrentOrNull();
    return w ? w->time().unscaledTime : 0.0;
}

int SilentAudioDevice::OpenVoice() {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].open) {
            voices_[i] = Voice{};
            voices_[i].open = true;
            return static_cast<int>(i);
        }
    }
    voices_.push_back(Voice{});
    voices_.back().open = true;
    return static_cast<int>(voices_.size() - 1);
}

void SilentAudioDevice::CloseVoice(int voice) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size())) voices_[voice] = Voice{};
}

void SilentAudioDevice::Play(int voice, const ClipRef& clip, float volume, float pitch, bool loop) {
    if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !clip) return;
    Voice& v = voices_[voice];
    v.loop = loop;
    v.volume = volume;
    // A 2 second clip at pitch 0.5 ends 4 seconds from now. The floor of 0.01 keeps a zero or
    // negative pitch from dividing by zero or putting the end in the past.
    v.until = Now() + clip->length() / (pitch > 0.01f ? pitch : 0.01f);
    if (record_) played.push_back({clip->name(), volume, pitch, loop, voice});
}

void SilentAudioDevice::Stop(int voice) {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
    // Both fields must change: IsPlaying tests the loop flag first, so a new end time alone would
    // not stop a looping voice.
    voices_[voice].loop = false;
    voices_[voice].until = -1;
}

void SilentAudioDevice::SetVolume(int voice, float volume) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size())) voices_[voice].volume = volume;
}

bool SilentAudioDevice::IsPlaying(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return false;
    const Voice& v = voices_[voice];
    return v.loop || Now() < v.until;
}

std::vector<std::string> SilentAudioDevice::Names() const {
    std::vector<std::string> names;
    for (const Played& p : played)
        names.push_back(p.clip);
    return names;
}

float SilentAudioDevice::VolumeOf(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return 0;
    return voices_[voice].volume;
}

}  // namespace engine
