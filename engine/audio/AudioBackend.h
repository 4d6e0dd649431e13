#pragma once

#include <string>

namespace engine {

// What the audio engine needs from a sound system. Paths are already resolved; volumes,
// gains and pans are already clamped. Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // True when nothing is heard (no device).
    [[nodiscard]] virtual bool isSilent() const = 0;

    virtual bool preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    // A sound id > 0, or 0 when the effect could not be played.
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                                float gain) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    [[nodiscard]] virtual bool isEffectPlaying(unsigned id) const = 0;
    [[nodiscard]] virtual bool isEffectPaused(unsigned id) const = 0;
    virtual void setEffectsVolume(float volume) = 0;

    virtual bool preloadMusic(const std::string& path) = 0;
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void rewindMusic() = 0;
    [[nodiscard]] virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
};

}  // namespace engine
