#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class MixLimiter;

// Sound through SDL2_mixer: effects on mixer channels, one music stream. Pitch is applied by
// resampling a copy of the effect once per pitch used.
class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Null (with the reason in `error`) when no audio device can be opened.
    static std::unique_ptr<SdlAudioBackend> open(std::string& error);
    ~SdlAudioBackend() override;

    [[nodiscard]] bool isSilent() const override { return false; }

    bool preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    [[nodiscard]] bool isEffectPlaying(unsigned id) const override;
    [[nodiscard]] bool isEffectPaused(unsigned id) const override;
    void setEffectsVolume(float volume) override;

    bool preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    [[nodiscard]] bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

private:
    struct Sample {
        Mix_Chunk* chunk = nullptr;
        std::vector<uint8_t> pcm;  // owns the samples of a resampled copy
    };
    struct Voice {
        unsigned id = 0;
        float gain = 1.0f;
    };

    SdlAudioBackend() = default;
    Mix_Chunk* chunkFor(const std::string& path, float pitch);
    // The channel playing `id`, or -1 when that sound has ended or was replaced.
    [[nodiscard]] int channelOf(unsigned id) const;

    std::map<std::string, Sample> _samples;  // by path, and by path + "#" + pitch in cents
    Voice _voices[kChannels];
    unsigned _nextId = 1;
    float _effectsVolume = 1.0f;
    _Mix_Music* _music = nullptr;
    std::string _musicPath;
    int _frequency = 0;
    uint16_t _format = 0;
    int _outputChannels = 0;
    std::unique_ptr<MixLimiter> _limiter;  // runs on the audio thread
};

}  // namespace engine
