#pragma once

#include <memory>
#include <set>
#include <string>

namespace engine {

class AudioBackend;

// The game's sound: one background-music channel and effects played by file name. Files are
// found through the file utilities' search paths. Opens SDL2_mixer on first use; without an
// audio device it falls back to a silent backend (one log line) and everything keeps working.
// Main thread only.
class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Closes the audio device; the next getInstance() opens it again.
    static void end();
    // Ends the current instance; the next getInstance() runs on `backend` (headless runs and
    // tests). Null restores the automatic choice.
    static void useBackend(std::unique_ptr<AudioBackend> backend);
    // Starts opening the default device on a worker thread, so that probing for a sound card
    // overlaps the rest of start-up; the next getInstance() waits for it. Does nothing when an
    // instance or a chosen backend exists or an opening is under way. Call it from the main
    // thread, and not while another thread initialises SDL.
    static void openDeviceInBackground();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;
    ~AudioEngine();

    [[nodiscard]] bool isSilent() const;

    // Music.
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    // Keeps the decoded music unless `releaseData`.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    [[nodiscard]] bool isBackgroundMusicPlaying() const;
    // 0..1.
    [[nodiscard]] float getBackgroundMusicVolume() const { return _musicVolume; }
    void setBackgroundMusicVolume(float volume);

    // Effects. Gains and volumes are 0..1, pan -1 (left) .. 1 (right), pitch 0.5 .. 2.
    // playEffect returns a sound id for the calls below, 0 when nothing plays.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void pauseEffect(unsigned soundId);
    void resumeEffect(unsigned soundId);
    void stopEffect(unsigned soundId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    [[nodiscard]] bool isEffectPlaying(unsigned soundId) const;
    [[nodiscard]] bool isEffectPaused(unsigned soundId) const;
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    [[nodiscard]] float getEffectsVolume() const { return _effectsVolume; }
    void setEffectsVolume(float volume);

private:
    explicit AudioEngine(std::unique_ptr<AudioBackend> backend);
    static std::unique_ptr<AudioBackend> openDefaultBackend();

    // The resolved path, or empty (logged once per name) when the file does not exist.
    std::string resolve(const std::string& file);

    std::unique_ptr<AudioBackend> _backend;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    std::set<std::string> _reportedMissing;
};

}  // namespace engine
