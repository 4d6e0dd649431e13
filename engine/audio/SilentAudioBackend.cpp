/*
 * Keeps the books of a sound system without making any sound: effects get ids and can be paused,
 * resumed and stopped, and music has a playing and a paused flag. No time passes here, so an
 * effect counts as playing until it is stopped, unloaded or pushed out, and music until
 * stopMusic(), looped or not.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

bool SilentAudioBackend::preloadEffect(const std::string& path) {
    _loaded.insert(path);
    return true;
}

void SilentAudioBackend::unloadEffect(const std::string& path) {
    _loaded.erase(path);
    // Unloading also ends the running effects of that path, so their ids are no longer found.
    for (auto it = _effects.begin(); it != _effects.end();) {
        it = it->second.path == path ? _effects.erase(it) : std::next(it);
    }
}

unsigned SilentAudioBackend::playEffect(const std::string& path, bool, float, float, float) {
    _loaded.insert(path);
    // Effects do not end by themselves, so at kChannels entries the first one in the map makes
    // room for the new one.
    if (_effects.size() >= kChannels) _effects.erase(_effects.begin());
    const unsigned id = _nextId++;
    // 0 is reserved for "not played", so the counter steps over it when it wraps.
    if (_nextId == 0) _nextId = 1;
    _effects[id] = Effect{path, false};
    return id;
}

void SilentAudioBackend::pauseEffect(unsigned id) {
    if (auto it = _effects.find(id); it != _effects.end()) it->second.paused = true;
}

void SilentAudioBackend::resumeEffect(unsigned id) {
    if (auto it = _effects.find(id); it != _effects.end()) it->second.paused = false;
}

void SilentAudioBackend::stopEffect(unsigned id) {
    _effects.erase(id);
}

void SilentAudioBackend::pauseAllEffects() {
    for (auto& [id, effect] : _effects) effect.paused = true;
}

void SilentAudioBackend::resumeAllEffects() {
    for (auto& [id, effect] : _effects) effect.paused = false;
}

void SilentAudioBackend::stopAllEffects() {
    _effects.clear();
}

bool SilentAudioBackend::isEffectPlaying(unsigned id) const {
    const auto it = _effects.find(id);
    return it != _effects.end() && !it->second.paused;
}

bool SilentAudioBackend::isEffectPaused(unsigned id) const {
    const auto it = _effects.find(id);
    return it != _effects.end() && it->second.paused;
}

bool SilentAudioBackend::preloadMusic(const std::string&) {
    return true;
}

bool SilentAudioBackend::playMusic(const std::string& path, bool) {
    _music = path;
    _musicPlaying = true;
    // A new track starts unpaused even if the one before it was paused.
    _musicPaused = false;
    return true;
}

void SilentAudioBackend::stopMusic(bool) {
    _musicPlaying = false;
    _musicPaused = false;
}

void SilentAudioBackend::pauseMusic() {
    // Without playing music there is nothing to pause, and the flag stays clear.
    if (_musicPlaying) _musicPaused = true;
}

void SilentAudioBackend::resumeMusic() {
    _musicPaused = false;
}

bool SilentAudioBackend::isMusicPlaying() const {
    return _musicPlaying && !_musicPaused;
}

}  // namespace engine
