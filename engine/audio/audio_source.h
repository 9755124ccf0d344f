#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioDevice;

/// Plays one clip at a time on the process's audio device: clip, play, volume, mute, pitch
/// and the playing state.
class AudioSource : public Component {
public:
    ClipRef clip;
    bool loop = false;

    /// Starts the clip from its beginning (restarting it when it already plays).
    void Play();
    void Stop();
    bool isPlaying() const;

    float volume() const { return volume_; }
    /// Clamped to 0 … 1; heard at once.
    void SetVolume(float value);
    bool mute() const { return mute_; }
    void SetMute(bool value);
    float pitch() const { return pitch_; }
    /// Applies from the next Play.
    void SetPitch(float value) { pitch_ = value; }

    void OnDestroy() override;

private:
    float volume_ = 1;
    bool mute_ = false;
    float pitch_ = 1;
    AudioDevice* device_ = nullptr;
    int voice_ = -1;

    int Voice();
    float Heard() const { return mute_ ? 0.0f : volume_; }
};

}  // namespace engine
