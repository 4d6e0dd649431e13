/*
 * Plays sound effects and music registered under integer keys, subject to switches that are loaded
 * at construction and saved on each change. Effect requests are posted to the main thread, where
 * the switch is checked and the engine's sound id is recorded for later pause, resume or stop.
 * Music is tracked by its key plus a playing and a paused flag, so a track that was refused,
 * stopped or paused can be taken up again. pause() and resume() wrap both kinds for the app as a
 * whole.
 */
#include "_common/SoundManager.h"

#include <chrono>

#include "_common/PemtikUserDefaultManager.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"

namespace {

// In seconds, the unit of monotonicSeconds.
constexpr double kTouchVibrationGap = 0.04;

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}
engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

double monotonicSeconds() {
    // A steady clock, so a change of the system time cannot upset the vibration gap.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

}  // namespace

SoundManager::SoundManager() : _clock(monotonicSeconds) {
    _bgmOn = PemtikUserDefaultManager::getBoolForKey("sound.bgm", true);
    _normalOn = PemtikUserDefaultManager::getBoolForKey("sound.eff_normal", true);
    _gameOn = PemtikUserDefaultManager::getBoolForKey("sound.eff_game", true);
    _touchVibrationOn = PemtikUserDefaultManager::getBoolForKey("sound.vib_touch", true);
    _missVibrationOn = PemtikUserDefaultManager::getBoolForKey("sound.vib_miss", false);
    // Keys 0 to 2 are the ones playDefaultClick, playDefaultDelete and playDefaultSend ask for;
    // registering another file under them changes those sounds.
    addEffectFile(NORMAL, 0, "commonlib/sound/common_snd_click.wav");
    addEffectFile(NORMAL, 1, "commonlib/sound/common_snd_delete.wav");
    addEffectFile(NORMAL, 2, "commonlib/sound/common_snd_send.wav");
}

SoundManager::~SoundManager() {
    // Delayed effects hold a raw pointer to this object, so they are cancelled before anything is
    // torn down.
    scheduler()->unscheduleAllForTarget(this);
    unloadAllEffect(ALL, true);
}

// Null for ALL and unknown types: callers taking a single type must check, while the loops over
// NORMAL and GAME need not.
std::map<int, SoundManager::EffectData>* SoundManager::effectsOf(EffectType type) {
    if (type == NORMAL) return &_normalEffects;
    if (type == GAME) return &_gameEffects;
    return nullptr;
}

std::map<int, unsigned>* SoundManager::idsOf(EffectType type) {
    if (type == NORMAL) return &_normalIds;
    if (type == GAME) return &_gameIds;
    return nullptr;
}

void SoundManager::addEffectFile(EffectType type, int key, std::string file) {
    auto* effects = effectsOf(type);
    if (!effects) {
        engine::logError("SoundManager::addEffectFile: invalid effect type %d for key %d",
                         static_cast<int>(type), key);
        return;
    }
    (*effects)[key] = EffectData{std::move(file), false};
}

// A negative volume means the track has none of its own; playBgm then keeps the current one.
void SoundManager::addBgmFile(int key, std::string file, float volume) {
    _bgms[key] = BgmData{std::move(file)};
    _bgmVolumes[key] = volume;
}

void SoundManager::preloadAllEffect(EffectType type) {
    for (EffectType t : {NORMAL, GAME}) {
        if (type != ALL && type != t) continue;
        for (auto& [key, effect] : *effectsOf(t)) {
            // The flag makes repeated calls cheap: files already loaded are skipped.
            if (effect.preloaded) continue;
            audio()->preloadEffect(effect.file);
            effect.preloaded = true;
        }
    }
}

void SoundManager::preloadEffect(EffectType type, int key) {
    if (!_normalOn) return;
    auto* effects = effectsOf(type);
    if (!effects) return;
    auto it = effects->find(key);
    if (it == effects->end() || it->second.preloaded) return;
    audio()->preloadEffect(it->second.file);
    it->second.preloaded = true;
}

void SoundManager::unloadEffect(EffectType type, int key) {
    auto* effects = effectsOf(type);
    if (!effects) return;
    auto it = effects->find(key);
    if (it == effects->end()) return;
    audio()->unloadEffect(it->second.file);
    // The entry goes as well, so the key is silent until addEffectFile registers it again.
    effects->erase(it);
}

void SoundManager::unloadAllEffect(EffectType type, bool clear) {
    for (EffectType t : {NORMAL, GAME}) {
        if (type != ALL && type != t) continue;
        auto* effects = effectsOf(t);
        for (auto& [key, effect] : *effects) {
            if (!effect.preloaded) continue;
            audio()->unloadEffect(effect.file);
            effect.preloaded = false;
        }
        // Without clear the files stay registered and can be played or preloaded again. Clearing
        // NORMAL also drops the three default sounds added by the constructor.
        if (clear) effects->clear();
    }
}

void SoundManager::playEffect(EffectType type, int key, bool loop, float volume) {
    playEffectReal(type, key, loop, volume);
}

void SoundManager::playEffectReal(EffectType type, int key, bool loop, float volume) {
    // The posted function may run after this object is gone. It holds only a weak reference and
    // tests it before touching a member.
    std::weak_ptr<int> life = _life;
    scheduler()->performFunctionInMainThread([this, life, type, key, loop, volume] {
        if (life.expired()) return;
        // Read when the function runs, so a switch turned off after the request still silences it.
        if (type == NORMAL && !_normalOn) return;
        if (type == GAME && !_gameOn) return;
        auto* effects = effectsOf(type);
        if (!effects) return;
        const auto it = effects->find(key);
        if (it == effects->end()) return;
        (*idsOf(type))[key] = audio()->playEffect(it->second.file, loop, 1.0f, 0.0f, volume);
    });
}

void SoundManager::playEffectWithDelay(EffectType type, int key, float delay, bool loop,
                                       float volume) {
    if (!_normalOn) return;
    // Scheduled with this object as target, which is how the destructor cancels it. On firing it
    // goes through playEffectReal, so the switches are checked again.
    scheduler()->schedule(
        [this, type, key, loop, volume](float) { playEffectReal(type, key, loop, volume); }, this,
        0.0f, 0, delay, false, "playEffectWithDelay");
}

void SoundManager::playDefaultClick() {
    playEffectReal(NORMAL, 0, false, 1.0f);
}
void SoundManager::playDefaultDelete() {
    playEffectReal(NORMAL, 1, false, 1.0f);
}
void SoundManager::playDefaultSend() {
    playEffectReal(NORMAL, 2, false, 1.0f);
}

// Gives the id of the latest play of that key, since each play overwrites the one before. 0 means
// none is recorded, and the callers below then leave the engine alone.
unsigned SoundManager::getEffectSoundId(EffectType type, int key) const {
    const auto& ids = type == GAME ? _gameIds : _normalIds;
    const auto it = ids.find(key);
    return it == ids.end() ? 0 : it->second;
}

// Single effects are controlled for interface sounds only; the game never asks for its own.
void SoundManager::pauseEffect(EffectType type, int key) {
    pauseEffectReal(type, key);
}
void SoundManager::pauseEffectReal(EffectType type, int key) {
    if (type != NORMAL) return;
    if (const unsigned id = getEffectSoundId(type, key)) audio()->pauseEffect(id);
}
void SoundManager::resumeEffect(EffectType type, int key) {
    resumeEffectReal(type, key);
}
void SoundManager::resumeEffectReal(EffectType type, int key) {
    if (type != NORMAL) return;
    if (const unsigned id = getEffectSoundId(type, key)) audio()->resumeEffect(id);
}
void SoundManager::stopEffect(EffectType type, int key) {
    stopEffectReal(type, key);
}
void SoundManager::stopEffectReal(EffectType type, int key) {
    if (type != NORMAL) return;
    if (const unsigned id = getEffectSoundId(type, key)) audio()->stopEffect(id);
}

void SoundManager::pauseAllEffects() {
    audio()->pauseAllEffects();
}
void SoundManager::resumeAllEffects() {
    audio()->resumeAllEffects();
}
void SoundManager::stopAllEffects() {
    audio()->stopAllEffects();
}

void SoundManager::playBgm(int key, bool loop) {
    if (_bgmPlaying && key == _bgmKey) return;  // keeps playing without a restart
    // The old track is stopped and forgotten before the lookup, so an unknown key leaves silence
    // and key -1, not the previous music.
    audio()->stopBackgroundMusic();
    _bgmPlaying = false;
    _bgmKey = -1;
    const auto track = _bgms.find(key);
    if (track == _bgms.end()) return;
    _bgmKey = key;
    // Remembered, so that a later resumeBgm starts it once music is allowed.
    if (!_bgmOn) return;
    // The track's own volume replaces the current one unless it is negative; with no entry the
    // current volume is kept and logged.
    const auto volume = _bgmVolumes.find(key);
    if (volume == _bgmVolumes.end()) {
        engine::logError("SoundManager::playBgm: track %d has no volume; using %.2f", key,
                         static_cast<double>(_bgmVolume));
    } else if (volume->second >= 0.0f) {
        _bgmVolume = volume->second;
    }
    _bgmPlaying = true;
    _bgmPaused = false;
    audio()->playBackgroundMusic(track->second.file, loop);
    audio()->setBackgroundMusicVolume(_bgmVolume);
}

// _bgmKey is kept, so a later resumeBgm starts the same track again from its beginning.
void SoundManager::stopBgm() {
    _bgmPlaying = false;
    audio()->stopBackgroundMusic(false);
}

void SoundManager::pauseBgm() {
    if (!_bgmPlaying) return;
    // _bgmPlaying stays true: a paused track still counts as the current one, and resumeBgm
    // continues it instead of restarting it.
    _bgmPaused = true;
    audio()->pauseBackgroundMusic();
}

void SoundManager::resumeBgm() {
    if (_bgmPlaying) {
        if (!_bgmOn) return;
        audio()->resumeBackgroundMusic();
        audio()->setBackgroundMusicVolume(_bgmVolume);
        _bgmPaused = false;
        return;
    }
    // Nothing is playing: the track was stopped or was refused while music was off. It starts
    // afresh and looped, whatever loop value it first had.
    playBgm(_bgmKey, true);
    _bgmPaused = false;
}

// Holds until playBgm starts a track with its own volume; the volumes given to addBgmFile are not
// changed.
void SoundManager::setBgmVolume(float volume) {
    _bgmVolume = volume;
    audio()->setBackgroundMusicVolume(volume);
}

namespace {
void storeSwitch(const char* key, bool on) {
    PemtikUserDefaultManager::setBoolForKey(key, on);
    // Setters do not flush by themselves, so each switch change is flushed here at once.
    PemtikUserDefaultManager::flush();
}
}  // namespace

// Changes only the switch and its saved value. A track that is playing goes on; stopping or
// starting it takes a separate call.
void SoundManager::setBGM(bool on) {
    _bgmOn = on;
    storeSwitch("sound.bgm", on);
}
void SoundManager::setEFFNormal(bool on) {
    _normalOn = on;
    storeSwitch("sound.eff_normal", on);
}
void SoundManager::setEFFGame(bool on) {
    _gameOn = on;
    storeSwitch("sound.eff_game", on);
}
void SoundManager::setTouchVibration(bool on) {
    _touchVibrationOn = on;
    storeSwitch("sound.vib_touch", on);
}
void SoundManager::setMissVibration(bool on) {
    _missVibrationOn = on;
    storeSwitch("sound.vib_miss", on);
}

void SoundManager::playTouchVibration(int milliseconds) {
    if (!_touchVibrationOn) return;
    const double now = _clock();
    // After a buzz at 10.00 s, a touch at 10.03 is dropped and one at 10.05 passes. Dropped
    // touches do not move the stored time, so a rapid stream still buzzes now and then instead of
    // falling silent. _touchVibrated lets the first touch through.
    if (_touchVibrated && now - _lastTouchVibration <= kTouchVibrationGap) return;
    _touchVibrated = true;
    _lastTouchVibration = now;
    if (_vibrator) _vibrator(milliseconds);
}

// No minimum gap here, and the touch vibration's time is left alone, so a miss does not suppress
// the next touch buzz.
void SoundManager::playMissVibration(int milliseconds) {
    if (!_missVibrationOn) return;
    if (_vibrator) _vibrator(milliseconds);
}

void SoundManager::pause() {
    if (_bgmPlaying) {
        // Remembers whether the music was really sounding, so a track the game had paused itself
        // stays paused when the app returns.
        _resumeOnForeground = !_bgmPaused;
        if (!_bgmPaused) pauseBgm();
    } else {
        _resumeOnForeground = false;
    }
    pauseAllEffects();
}

void SoundManager::resume() {
    // The switch is checked again because it may have been turned off since pause().
    if (_bgmOn && _resumeOnForeground) resumeBgm();
    // Whatever the music switch says: with music off the effects would otherwise stay paused
    // for the rest of the session.
    resumeAllEffects();
}
