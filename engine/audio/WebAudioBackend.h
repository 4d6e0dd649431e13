#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Sound through the browser's Web Audio: the browser decodes the files (whatever formats it
// reads) from the page's file system, effects and music have a gain each, and the audio
// starts at the first touch, click or key, as browsers require. Decoding is asynchronous: an
// effect asked for before its sound is decoded is skipped, music starts once decoded.
class WebAudioBackend : public AudioBackend {
public:
    // Null (with the reason) when the browser has no Web Audio.
    static std::unique_ptr<WebAudioBackend> open(std::string& error);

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
    WebAudioBackend() = default;
};

}  // namespace engine
