/*
 * Plays effects and music through SDL_mixer's function table. open() loads the library, opens the
 * device and hooks the limiter onto the final mix, where it runs on the audio thread; the
 * destructor takes this down in an order that keeps that thread off freed memory. An effect goes
 * through chunkFor(), which caches chunks by path and pitch, onto a free mixer channel, and
 * _voices records the sound id and gain that channel holds. Later calls turn the id back into a
 * channel through channelOf(). Music is a single slot, replaced when another path is loaded.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/MixLibrary.h"
#include "engine/audio/MixLimiter.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// ALSA reports a missing card as a page of configuration errors; the engine says it once.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Every voice enters the mix with headroom; the limiter on the output restores the level.
int toMixVolume(float v) {
    // SDL_mixer volumes run from 0 to 128, so full volume becomes 1.0 * 0.25 * 128 = 32 and half
    // becomes 16. Input outside 0..1 is clamped, and anything below 1/64 rounds to 0 and is
    // silent.
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MixLimiter::kHeadroom * 128));
}

void limitOutput(void* limiter, Uint8* stream, int bytes) {
    // process() gets a count of single samples, not frames: 4096 bytes of stereo are 1024 frames
    // and 2048 samples.
    static_cast<MixLimiter*>(limiter)->process(reinterpret_cast<int16_t*>(stream),
                                               static_cast<size_t>(bytes) / sizeof(int16_t));
}

// Linear-interpolation resampling of interleaved signed 16-bit frames: playing the result at
// the same rate sounds `pitch` times higher.
std::vector<uint8_t> resample16(const uint8_t* data, size_t bytes, int channels, float pitch) {
    const size_t frames = bytes / (2 * static_cast<size_t>(channels));
    // 10 frames become 20 at pitch 0.5 and 5 at pitch 2. Empty input gives no output frames, so
    // the loop below, where frames - 1 would wrap around, does not run.
    const auto outFrames = static_cast<size_t>(static_cast<double>(frames) / pitch);
    std::vector<uint8_t> out(outFrames * 2 * static_cast<size_t>(channels));
    std::vector<int16_t> in(frames * static_cast<size_t>(channels));
    std::memcpy(in.data(), data, in.size() * 2);
    std::vector<int16_t> result(outFrames * static_cast<size_t>(channels));
    for (size_t f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * pitch;
        const auto i0 = std::min(static_cast<size_t>(at), frames - 1);
        // The last frame is its own neighbour: with 10 frames at pitch 0.5, output frame 19 reads
        // at 9.5, and both i0 and i1 are 9.
        const size_t i1 = std::min(i0 + 1, frames - 1);
        const double t = at - static_cast<double>(i0);
        for (int c = 0; c < channels; ++c) {
            const double a = in[i0 * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            const double b = in[i1 * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            result[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                static_cast<int16_t>(std::lround(a + (b - a) * t));
        }
    }
    std::memcpy(out.data(), result.data(), out.size());
    return out;
}

// Loaded by open(), which every backend comes from.
const MixLibrary& mix() {
    return *MixLibrary::get(nullptr);
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string& error) {
    snd_lib_error_set_handler(quietAlsa);
    const char* why = "";
    if (!MixLibrary::get(&why)) {
        error = why;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    mix().init(MIX_INIT_MP3);
    if (mix().openAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = SDL_GetError();
        // No backend exists yet whose destructor could clean up, so the earlier steps are undone
        // here.
        mix().quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix().allocateChannels(kChannels);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    // The device may settle on another rate, format or channel count than asked for, and the
    // limiter and the resampler need the real ones.
    mix().querySpec(&backend->_frequency, &backend->_format, &backend->_outputChannels);
    if (backend->_format == AUDIO_S16SYS) {
        backend->_limiter =
            std::make_unique<MixLimiter>(backend->_frequency, backend->_outputChannels);
        mix().setPostMix(limitOutput, backend->_limiter.get());
    } else {
        logWarning("AudioEngine: the device mixes in format %#x; the output is not limited",
                   backend->_format);
    }
    mix().volumeMusic(toMixVolume(1.0f));
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // The audio thread must stop calling the limiter before _limiter is destroyed, which happens
    // after this body.
    mix().setPostMix(nullptr, nullptr);
    // Channels and music stop before their data is freed. Freeing a resampled chunk leaves its
    // samples alone; the pcm vector in _samples releases them afterwards.
    mix().haltChannel(-1);
    mix().haltMusic();
    if (_music) mix().freeMusic(_music);
    for (auto& [key, sample] : _samples) mix().freeChunk(sample.chunk);
    mix().closeAudio();
    mix().quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Finds or loads the effect at its own pitch, then finds or builds the copy for the requested
// pitch. Where no copy can be made it falls back to the unpitched chunk, so null means that the
// file itself did not load.
Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& path, float pitch) {
    auto base = _samples.find(path);
    if (base == _samples.end()) {
        Mix_Chunk* chunk = mix().loadWavRw(SDL_RWFromFile(path.c_str(), "rb"), 1);
        if (!chunk) {
            logWarning("AudioEngine: cannot load effect '%s': %s", path.c_str(), SDL_GetError());
            return nullptr;
        }
        base = _samples.emplace(path, Sample{chunk, {}}).first;
    }
    // Rounding to hundredths limits the number of copies: 1.004 becomes 100 and uses the original,
    // 1.5 becomes 150 and is kept under path#150.
    const int cents = static_cast<int>(std::lround(pitch * 100));
    // resample16() reads 16-bit samples only, so on a device with another format effects play at
    // their own pitch.
    if (cents == 100 || _format != AUDIO_S16SYS || _outputChannels <= 0) return base->second.chunk;

    const std::string key = path + "#" + std::to_string(cents);
    auto pitched = _samples.find(key);
    if (pitched == _samples.end()) {
        Sample sample;
        sample.pcm = resample16(base->second.chunk->abuf, base->second.chunk->alen, _outputChannels,
                                static_cast<float>(cents) / 100.0f);
        if (sample.pcm.empty()) return base->second.chunk;
        // The chunk points into sample.pcm without copying it. Moving the Sample into the map
        // keeps the vector's buffer at the same address, so the pointer stays valid.
        sample.chunk =
            mix().quickLoadRaw(sample.pcm.data(), static_cast<Uint32>(sample.pcm.size()));
        if (!sample.chunk) return base->second.chunk;
        pitched = _samples.emplace(key, std::move(sample)).first;
    }
    return pitched->second.chunk;
}

bool SdlAudioBackend::preloadEffect(const std::string& path) {
    return chunkFor(path, 1.0f) != nullptr;
}

void SdlAudioBackend::unloadEffect(const std::string& path) {
    const std::string prefix = path + "#";
    for (auto it = _samples.begin(); it != _samples.end();) {
        if (it->first == path || it->first.rfind(prefix, 0) == 0) {
            // Halts the channels that still play it before the samples go.
            for (int c = 0; c < kChannels; ++c) {
                if (mix().getChunk(c) == it->second.chunk) {
                    mix().haltChannel(c);
                    _voices[c].id = 0;
                }
            }
            mix().freeChunk(it->second.chunk);
            it = _samples.erase(it);
        } else {
            ++it;
        }
    }
}

unsigned SdlAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                     float gain) {
    Mix_Chunk* chunk = chunkFor(path, pitch);
    if (!chunk) return 0;
    // Channel -1 picks the first free one. The loop count here means extra repeats, so 0 plays the
    // effect once.
    const int channel = mix().playChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0 || channel >= kChannels) {
        logDebug("AudioEngine: no free channel for '%s'", path.c_str());
        return 0;
    }
    const unsigned id = _nextId++;
    // Id 0 means that nothing plays, so it is skipped when the counter wraps.
    if (_nextId == 0) _nextId = 1;
    _voices[channel] = Voice{id, gain};
    // A channel keeps the volume of its previous sound, so it is set anew for each one.
    mix().volume(channel, toMixVolume(gain * _effectsVolume));
    // Pan -1..1 becomes a right-hand share of 0..1: the centre gives 127 on both sides, pan 1
    // gives left 0 and right 254.
    const float right = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) / 2.0f;
    mix().setPanning(channel, static_cast<Uint8>(std::lround((1.0f - right) * 254)),
                     static_cast<Uint8>(std::lround(right * 254)));
    return id;
}

int SdlAudioBackend::channelOf(unsigned id) const {
    if (id == 0) return -1;
    for (int c = 0; c < kChannels; ++c) {
        // A voice keeps its id when its sound ends by itself, so the mixer is asked too. Paused
        // channels still count as playing there, which lets resumeEffect() find them.
        if (_voices[c].id == id) return mix().playing(c) ? c : -1;
    }
    return -1;
}

void SdlAudioBackend::pauseEffect(unsigned id) {
    if (const int c = channelOf(id); c >= 0) mix().pause(c);
}

void SdlAudioBackend::resumeEffect(unsigned id) {
    if (const int c = channelOf(id); c >= 0) mix().resume(c);
}

void SdlAudioBackend::stopEffect(unsigned id) {
    if (const int c = channelOf(id); c >= 0) {
        mix().haltChannel(c);
        _voices[c].id = 0;
    }
}

void SdlAudioBackend::pauseAllEffects() {
    mix().pause(-1);
}
void SdlAudioBackend::resumeAllEffects() {
    mix().resume(-1);
}

void SdlAudioBackend::stopAllEffects() {
    mix().haltChannel(-1);
    for (auto& voice : _voices) voice.id = 0;
}

bool SdlAudioBackend::isEffectPlaying(unsigned id) const {
    const int c = channelOf(id);
    return c >= 0 && !mix().paused(c);
}

bool SdlAudioBackend::isEffectPaused(unsigned id) const {
    const int c = channelOf(id);
    return c >= 0 && mix().paused(c);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    _effectsVolume = volume;
    // Sounds already started are rescaled from their own stored gain: gain 0.5 at volume 0.5 gives
    // 8 of 128.
    for (int c = 0; c < kChannels; ++c) {
        if (_voices[c].id != 0) mix().volume(c, toMixVolume(_voices[c].gain * volume));
    }
}

bool SdlAudioBackend::preloadMusic(const std::string& path) {
    if (_music && _musicPath == path) return true;
    // The new file is loaded before the old one is dropped, so a failed load leaves the current
    // music playing. A successful one stops it, even when only preloading.
    Mix_Music* music = mix().loadMus(path.c_str());
    if (!music) {
        logWarning("AudioEngine: cannot load music '%s': %s", path.c_str(), SDL_GetError());
        return false;
    }
    mix().haltMusic();
    if (_music) mix().freeMusic(_music);
    _music = music;
    _musicPath = path;
    return true;
}

bool SdlAudioBackend::playMusic(const std::string& path, bool loop) {
    if (!preloadMusic(path)) return false;
    // For music the count means whole plays, so 1 plays it once, unlike the repeat count in
    // playEffect().
    if (mix().playMusic(_music, loop ? -1 : 1) != 0) {
        logWarning("AudioEngine: cannot play music '%s': %s", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

void SdlAudioBackend::stopMusic(bool releaseData) {
    mix().haltMusic();
    // Without releaseData _music stays loaded, and playing the same path again skips the load.
    if (releaseData && _music) {
        mix().freeMusic(_music);
        _music = nullptr;
        _musicPath.clear();
    }
}

void SdlAudioBackend::pauseMusic() {
    mix().pauseMusic();
}
void SdlAudioBackend::resumeMusic() {
    mix().resumeMusic();
}
void SdlAudioBackend::rewindMusic() {
    mix().rewindMusic();
}

bool SdlAudioBackend::isMusicPlaying() const {
    // SDL_mixer counts a paused track as playing, so both states are asked.
    return mix().playingMusic() && !mix().pausedMusic();
}

void SdlAudioBackend::setMusicVolume(float volume) {
    mix().volumeMusic(toMixVolume(volume));
}

}  // namespace engine
