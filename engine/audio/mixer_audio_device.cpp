/*
 * Plays clips through SDL_mixer with one mixer channel per voice, so a voice number is also a
 * channel number. Play converts the clip to the device's rate and channel count in a buffer the
 * voice owns, and the chunk points into that buffer without copying it. A channel is therefore
 * halted before its buffer is changed or cleared. The opening function creates the device only
 * once the audio subsystem, the mixer and the sample format are all accepted, and undoes the
 * earlier steps when a later one fails.
 */
#include "engine/audio/mixer_audio_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kChannels = 24;

class MixerAudioDevice : public AudioDevice {
public:
    MixerAudioDevice(int rate, int channels) : rate_(rate), channels_(channels) {
        Mix_AllocateChannels(kChannels);
        voices_.resize(kChannels);
    }
    ~MixerAudioDevice() override {
        // Channel -1 means all of them. Teardown runs opposite to opening: playback, chunks,
        // mixer, then the subsystem.
        Mix_HaltChannel(-1);
        for (Voice& v : voices_)
            FreeChunk(v);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int OpenVoice() override {
        for (int i = 0; i < kChannels; ++i) {
            if (!voices_[i].open) {
                voices_[i].open = true;
                return i;
            }
        }
        return -1;  // more sources than channels: the extra ones stay silent
    }
    void CloseVoice(int voice) override {
        if (!Valid(voice)) return;
        Mix_HaltChannel(voice);
        FreeChunk(voices_[voice]);
        voices_[voice].open = false;
    }
    void Play(int voice, const ClipRef& clip, float volume, float pitch, bool loop) override {
        if (!Valid(voice) || !clip) return;
        Mix_HaltChannel(voice);
        Voice& v = voices_[voice];
        FreeChunk(v);
        v.pcm = Convert(clip->Samples(), pitch);
        if (v.pcm.empty()) return;
        // The length is in bytes, not samples. The vector must not be resized while the chunk is
        // in use, since that could move the data the mixer reads.
        v.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(v.pcm.data()),
                                    static_cast<Uint32>(v.pcm.size() * sizeof(std::int16_t)));
        if (!v.chunk) return;
        // Set before playback starts, so the sound does not begin at the volume the channel's last
        // clip left behind.
        SetVolume(voice, volume);
        Mix_PlayChannel(voice, v.chunk, loop ? -1 : 0);
    }
    void Stop(int voice) override {
        if (Valid(voice)) Mix_HaltChannel(voice);
    }
    void SetVolume(int voice, float volume) override {
        if (!Valid(voice)) return;
        float v = std::clamp(volume, 0.0f, 1.0f);
        Mix_Volume(voice, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
    }
    bool IsPlaying(int voice) const override { return Valid(voice) && Mix_Playing(voice) != 0; }
    bool IsAudible() const override { return true; }

private:
    struct Voice {
        bool open = false;
        Mix_Chunk* chunk = nullptr;
        std::vector<std::int16_t> pcm;
    };
    int rate_;
    int channels_;
    std::vector<Voice> voices_;

    // A closed voice counts as invalid too, so late calls on it do nothing.
    bool Valid(int voice) const { return voice >= 0 && voice < kChannels && voices_[voice].open; }
    static void FreeChunk(Voice& v) {
        if (v.chunk) Mix_FreeChunk(v.chunk);  // quick-loaded: frees the header only
        v.chunk = nullptr;
        v.pcm.clear();
    }
    // Resamples to the device rate, the pitch folded in (a higher pitch plays faster), and
    // spreads the mono signal over the device's channels.
    std::vector<std::int16_t> Convert(const std::vector<std::int16_t>& in, float pitch) const {
        if (in.empty()) return {};
        // Input samples consumed per output frame. On a 44100 Hz device pitch 2 gives a step of 2,
        // so 1000 samples become 500 frames and last half as long.
        double step = static_cast<double>(AudioClip::kSampleRate) / rate_ *
                      std::clamp(static_cast<double>(pitch), 0.25, 4.0);
        auto frames = static_cast<std::size_t>(static_cast<double>(in.size()) / step);
        std::vector<std::int16_t> out(frames * static_cast<std::size_t>(channels_));
        for (std::size_t f = 0; f < frames; ++f) {
            double pos = static_cast<double>(f) * step;
            auto i = static_cast<std::size_t>(pos);
            double t = pos - static_cast<double>(i);
            // Linear interpolation between neighbours; the clamps repeat the last sample at the
            // end. With step 0.5 and 4 samples, frame 7 sits at 3.5, and index 4 becomes 3.
            double a = in[std::min(i, in.size() - 1)];
            double b = in[std::min(i + 1, in.size() - 1)];
            auto s = static_cast<std::int16_t>(std::lround(a + (b - a) * t));
            for (int c = 0; c < channels_; ++c)
                out[f * channels_ + c] = s;
        }
        return out;
    }
};

}  // namespace

std::unique_ptr<AudioDevice> OpenMixerAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info(std::string("No sound: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may open with settings other than those requested, so the real ones are read
    // back. Convert writes only signed 16-bit samples and divides by the rate, hence the checks.
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || rate <= 0 ||
        channels <= 0) {
        Log::Info("No sound: the device wants a sample format we do not make");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerAudioDevice>(rate, channels);
}

}  // namespace engine
