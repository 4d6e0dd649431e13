#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Used when no audio device exists: keeps the state a real mixer would have (which effects
// and which music are playing or paused) so that the game and its tests behave the same,
// without producing sound. Having no clock, effects end only when stopped or unloaded; the
// oldest are dropped past the number of channels a mixer would have.
class SilentAudioBackend : public AudioBackend {
public:
    static constexpr size_t kChannels = 32;

    [[nodiscard]] bool isSilent() const override { return true; }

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
    void setEffectsVolume(float) override {}

    bool preloadMusic(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override {}
    [[nodiscard]] bool isMusicPlaying() const override;
    void setMusicVolume(float) override {}

private:
    struct Effect {
        std::string path;
        bool paused = false;
    };

    unsigned _nextId = 1;
    std::map<unsigned, Effect> _effects;  // ids grow, so the first is the oldest
    std::set<std::string> _loaded;
    std::string _music;
    bool _musicPlaying = false;
    bool _musicPaused = false;
};

}  // namespace engine
