#pragma once

#include <memory>

#include "engine/audio/audio_device.h"

namespace engine {

/// Opens SDL_mixer on the default sound device; nullptr (with one log line) when no device
/// opens or the mixer refuses it.
std::unique_ptr<AudioDevice> OpenMixerAudioDevice();

}  // namespace engine
