/*
 * Plays music and effects by file name: each name is resolved to a full path, numbers are clamped
 * to their ranges, and the call goes to a backend. The single engine is made on the first
 * getInstance(), with a backend handed to useBackend() if there is one, otherwise with the default
 * device. Opening that device can be started early on a worker thread by openDeviceInBackground(),
 * and the first getInstance() then collects the result. If no device opens, a silent backend takes
 * its place, so the other methods use _backend without a null check.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <future>

#ifdef __EMSCRIPTEN__
#include "engine/audio/WebAudioBackend.h"
#else
#include <SDL.h>

#include "engine/audio/SdlAudioBackend.h"
#endif
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

std::unique_ptr<AudioEngine> g_instance;
// Waits here from useBackend() until the next getInstance(), which moves it into the engine; it
// serves one engine only.
std::unique_ptr<AudioBackend> g_chosenBackend;

// A device being opened on a worker thread; the reason is logged on the main thread.
struct OpenedDevice {
    std::unique_ptr<AudioBackend> backend;
    // Filled in by the backend's open() and used in the warning when no backend came back.
    std::string error;
};
// Never destroyed: a future of std::async joins its thread when it goes, and a process that
// exits while the device is still being opened would wait for it there (the opening may be
// loading the sound libraries, which exit holds locked).
std::future<OpenedDevice>& g_opening = *new std::future<OpenedDevice>;

// Runs on the worker, or directly on the calling thread when no background opening was started.
OpenedDevice openDevice() {
    OpenedDevice opened;
#ifdef __EMSCRIPTEN__
    opened.backend = WebAudioBackend::open(opened.error);
#else
    opened.backend = SdlAudioBackend::open(opened.error);
#endif
    return opened;
}

// On the worker, SDL keeps its error text in thread-local storage that only it can free.
OpenedDevice openDeviceOnWorker() {
    OpenedDevice opened = openDevice();
#ifndef __EMSCRIPTEN__
    SDL_TLSCleanup();
#endif
    return opened;
}

// Drops a device still being opened (it is closed on this thread once it is there).
void abandonOpening() {
    // get() blocks until the worker is done, and the unused result is destroyed at once. It also
    // leaves the future invalid, so a new opening may start later.
    if (g_opening.valid()) g_opening.get();
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    // The first call may take a while: it opens the device itself or waits for the worker to
    // finish.
    if (!g_instance) {
        std::unique_ptr<AudioBackend> backend =
            g_chosenBackend ? std::move(g_chosenBackend) : openDefaultBackend();
        g_instance.reset(new AudioEngine(std::move(backend)));
    }
    return g_instance.get();
}

void AudioEngine::end() {
    g_instance.reset();
}

// Ends the current engine, so the next getInstance() builds one on this backend. After a null
// backend it opens the default device afresh.
void AudioEngine::useBackend(std::unique_ptr<AudioBackend> backend) {
    g_instance.reset();
    abandonOpening();
    g_chosenBackend = std::move(backend);
}

void AudioEngine::openDeviceInBackground() {
    // Does nothing once an engine or a chosen backend exists, as the device would go unused. The
    // last check keeps a running opening from being overwritten, which would block until its
    // thread ended.
    if (g_instance || g_chosenBackend || g_opening.valid()) return;
    // The async policy forces a real thread; the default policy could put the work off until
    // get().
    g_opening = std::async(std::launch::async, openDeviceOnWorker);
}

std::unique_ptr<AudioBackend> AudioEngine::openDefaultBackend() {
    OpenedDevice opened = g_opening.valid() ? g_opening.get() : openDevice();
    // The explicit move is needed: a member of a local is not moved on return by itself, and a
    // unique_ptr cannot be copied.
    if (opened.backend) return std::move(opened.backend);
    logWarning("sound: no sound card could be opened (%s); the game plays silently",
               opened.error.c_str());
    return std::make_unique<SilentAudioBackend>();
}

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend) : _backend(std::move(backend)) {}

AudioEngine::~AudioEngine() = default;

bool AudioEngine::isSilent() const {
    return _backend->isSilent();
}

std::string AudioEngine::resolve(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    // insert() reports true only for a name not seen before, so a missing sound asked for every
    // frame is logged once.
    if (path.empty() && _reportedMissing.insert(file).second) {
        logWarning("AudioEngine: sound file '%s' not found", file.c_str());
    }
    return path;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    const std::string path = resolve(file);
    if (!path.empty()) _backend->preloadMusic(path);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    const std::string path = resolve(file);
    if (path.empty()) return;
    // The stored volume is applied again whenever music starts, so it does not depend on the
    // backend keeping it from one track to the next.
    if (_backend->playMusic(path, loop)) _backend->setMusicVolume(_musicVolume);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    _backend->stopMusic(releaseData);
}
void AudioEngine::pauseBackgroundMusic() {
    _backend->pauseMusic();
}
void AudioEngine::resumeBackgroundMusic() {
    _backend->resumeMusic();
}
void AudioEngine::rewindBackgroundMusic() {
    _backend->rewindMusic();
}
bool AudioEngine::isBackgroundMusicPlaying() const {
    return _backend->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // The clamped value is the one stored, so 1.5 is remembered and applied as 1.
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    _backend->setMusicVolume(_musicVolume);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    const std::string path = resolve(file);
    // The same 0 the backend gives for an effect it could not play, so callers have one failure
    // value to check.
    if (path.empty()) return 0;
    // Values out of range are pulled in, not refused: a pitch of 4 plays at 2, a pan of -3 at -1.
    return _backend->playEffect(path, loop, std::clamp(pitch, 0.5f, 2.0f),
                                std::clamp(pan, -1.0f, 1.0f), std::clamp(gain, 0.0f, 1.0f));
}

void AudioEngine::pauseEffect(unsigned soundId) {
    // Ids are passed on unchecked, here and in the calls below, so the 0 from a failed
    // playEffect() reaches the backend too.
    _backend->pauseEffect(soundId);
}
void AudioEngine::resumeEffect(unsigned soundId) {
    _backend->resumeEffect(soundId);
}
void AudioEngine::stopEffect(unsigned soundId) {
    _backend->stopEffect(soundId);
}
void AudioEngine::pauseAllEffects() {
    _backend->pauseAllEffects();
}
void AudioEngine::resumeAllEffects() {
    _backend->resumeAllEffects();
}
void AudioEngine::stopAllEffects() {
    _backend->stopAllEffects();
}
bool AudioEngine::isEffectPlaying(unsigned soundId) const {
    return _backend->isEffectPlaying(soundId);
}
bool AudioEngine::isEffectPaused(unsigned soundId) const {
    return _backend->isEffectPaused(soundId);
}

void AudioEngine::preloadEffect(const std::string& file) {
    const std::string path = resolve(file);
    if (!path.empty()) _backend->preloadEffect(path);
}

void AudioEngine::unloadEffect(const std::string& file) {
    // Looks the path up without resolve(), so a missing file is skipped quietly and a later
    // attempt to play it still gets its warning.
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (!path.empty()) _backend->unloadEffect(path);
}

void AudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    _backend->setEffectsVolume(_effectsVolume);
}

}  // namespace engine
