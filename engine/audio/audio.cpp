/*
 * Holds the process's choice of audio device: an owned mixer, a borrowed pointer to the device in
 * use, and a silent device for when that pointer is null.
 */
#include "engine/audio/audio_device.h"
#include "engine/audio/mixer_audio_device.h"
#include "engine/audio/silent_audio_device.h"

namespace engine {
namespace {

SilentAudioDevice& BuiltInSilence() {
    static SilentAudioDevice silence(false);
    return silence;
}
std::unique_ptr<AudioDevice>& Opened() {
    static std::unique_ptr<AudioDevice> opened;
    return opened;
}
AudioDevice*& Chosen() {
    static AudioDevice* chosen = nullptr;
    return chosen;
}

}  // namespace

bool Audio::Open() {
    if (!Opened()) Opened() = OpenMixerAudioDevice();
    Chosen() = Opened().get();
    return Chosen() != nullptr;
}

void Audio::Close() {
    // Cleared before the mixer is destroyed, so Device cannot return a dead object.
    Chosen() = nullptr;
    Opened().reset();
}

AudioDevice& Audio::Device() {
    return Chosen() ? *Chosen() : BuiltInSilence();
}

void Audio::SetDevice(AudioDevice* device) {
    Chosen() = device;
}

}  // namespace engine
