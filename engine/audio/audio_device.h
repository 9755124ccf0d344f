#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

/// Where sources send their sound: the mixer when a device opened, else silence. A voice is
/// one playing sound slot, owned by one source.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int OpenVoice() = 0;
    virtual void CloseVoice(int voice) = 0;
    /// Starts `clip` on the voice from its beginning, replacing what played there.
    virtual void Play(int voice, const ClipRef& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    /// 0 to 1; a muted source sends 0.
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    /// False for the silent device.
    virtual bool IsAudible() const = 0;
};

/// The process's audio device. Silent until `Open` finds a working mixer.
class Audio {
public:
    /// Opens the sound device through the mixer; on any failure keeps the silent device and
    /// logs one line. True when sound will be heard.
    static bool Open();
    /// Back to the silent device (closing the mixer).
    static void Close();
    static AudioDevice& Device();
    /// Replaces the device (tests); nullptr goes back to the built-in silent one.
    static void SetDevice(AudioDevice* device);
};

}  // namespace engine
