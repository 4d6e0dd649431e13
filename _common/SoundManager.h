#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "_common/Singleton.h"
#include "engine/base/Ref.h"

// The one place that plays music and effects and triggers vibration. Callers register files
// under small integer keys once and then play by key; the player's sound settings (kept in the
// settings store) decide what is heard. Effects may be played from any thread: the play is
// posted to the main thread. Everything else runs on the main thread.
class SoundManager : public engine::Ref, public Singleton<SoundManager> {
public:
    // 0 (both) is accepted only by preloadAllEffect and unloadAllEffect.
    enum EffectType { ALL = 0, NORMAL = 1, GAME = 2 };

    struct EffectData {
        std::string file;
        bool preloaded = false;
    };
    struct BgmData {
        std::string file;
    };

    // Reads the switches from the settings store and registers the three interface sounds.
    SoundManager();
    ~SoundManager() override;

    // Registration.
    void addEffectFile(EffectType type, int key, std::string file);
    void addBgmFile(int key, std::string file, float volume);
    void preloadAllEffect(EffectType type);
    void preloadEffect(EffectType type, int key);
    void unloadEffect(EffectType type, int key);
    void unloadAllEffect(EffectType type, bool clear);

    // Effects.
    void playEffect(EffectType type, int key, bool loop = false, float volume = 1.0f);
    void playEffectReal(EffectType type, int key, bool loop = false, float volume = 1.0f);
    void playEffectWithDelay(EffectType type, int key, float delay, bool loop = false,
                             float volume = 1.0f);
    void playDefaultClick();
    void playDefaultDelete();
    void playDefaultSend();
    void pauseEffect(EffectType type, int key);
    void pauseEffectReal(EffectType type, int key);
    void resumeEffect(EffectType type, int key);
    void resumeEffectReal(EffectType type, int key);
    void stopEffect(EffectType type, int key);
    void stopEffectReal(EffectType type, int key);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // The audio engine's id of the latest play of a key; 0 when it was never played.
    [[nodiscard]] unsigned getEffectSoundId(EffectType type, int key) const;

    // Music.
    void playBgm(int key, bool loop);
    void stopBgm();
    void pauseBgm();
    void resumeBgm();
    void setBgmVolume(float volume);
    [[nodiscard]] int getCurrentBgmKey() const { return _bgmKey; }
    [[nodiscard]] bool isBgmPlaying() const { return _bgmPlaying; }
    [[nodiscard]] bool isBgmPaused() const { return _bgmPaused; }

    // Settings: each stores its switch and flushes the settings store; none starts or stops
    // sound by itself.
    void setBGM(bool on);
    void setEFFNormal(bool on);
    void setEFFGame(bool on);
    void setTouchVibration(bool on);
    void setMissVibration(bool on);
    [[nodiscard]] bool isBGM() const { return _bgmOn; }
    [[nodiscard]] bool isEFFNormal() const { return _normalOn; }
    [[nodiscard]] bool isEFFGame() const { return _gameOn; }
    [[nodiscard]] bool isTouchVibration() const { return _touchVibrationOn; }
    [[nodiscard]] bool isMissVibration() const { return _missVibrationOn; }

    // Vibration. Touch vibrations closer than 0.04 s to the previous one are dropped.
    void playTouchVibration(int milliseconds);
    void playMissVibration(int milliseconds);
    // Where vibrations go (the platform bridge); without one they are dropped.
    void setVibrator(std::function<void(int)> vibrator) { _vibrator = std::move(vibrator); }
    // Seconds on a monotonic clock; replaced by tests.
    void setClock(std::function<double()> clock) { _clock = std::move(clock); }

    // The app goes to the background / returns.
    void pause();
    void resume();

private:
    std::map<int, EffectData>* effectsOf(EffectType type);
    std::map<int, unsigned>* idsOf(EffectType type);

    std::map<int, EffectData> _normalEffects;
    std::map<int, EffectData> _gameEffects;
    std::map<int, BgmData> _bgms;
    std::map<int, float> _bgmVolumes;  // negative: keep the current music volume
    std::map<int, unsigned> _normalIds;
    std::map<int, unsigned> _gameIds;
    bool _normalOn = true;
    bool _gameOn = true;
    bool _bgmOn = true;
    bool _touchVibrationOn = true;
    bool _missVibrationOn = false;
    float _bgmVolume = 1.0f;
    int _bgmKey = -1;
    bool _bgmPlaying = false;
    bool _bgmPaused = false;
    double _lastTouchVibration = 0.0;
    bool _touchVibrated = false;
    bool _resumeOnForeground = false;

    std::function<void(int)> _vibrator;
    std::function<double()> _clock;
    // Posted plays check it, so a play queued just before the manager went does nothing.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};
