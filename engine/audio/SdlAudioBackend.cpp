/*
 * Plays effects and one music track through SDL2_mixer. Effects are loaded once and cached in
 * _samples, with further copies for other pitches; each playing effect gets an id stored in the
 * slot of its mixer channel, and later calls find the channel again through that id. Effects and
 * music enter the mix at a quarter of their level, and the limiter, run by the mixer after mixing,
 * brings the sum back up when the device uses signed 16-bit samples. open() must succeed before
 * anything else, and the destructor undoes it.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/MixLimiter.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// ALSA reports a missing card as a page of configuration errors; the engine says it once.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Every voice enters the mix with headroom; the limiter on the output restores the level.
int toMixVolume(float v) {
    // The mixer's full volume is 128, so full gain gives 32 and four such voices together reach
    // full scale. Gains below 1/64 round to 0 and are silent.
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MixLimiter::kHeadroom * 128));
}

void limitOutput(void* limiter, Uint8* stream, int bytes) {
    // The cast holds only for signed 16-bit output, which is why open() installs this hook for
    // that format alone. The limiter counts samples, not bytes: 4096 bytes are 2048 samples.
    static_cast<MixLimiter*>(limiter)->process(reinterpret_cast<int16_t*>(stream),
                                               static_cast<size_t>(bytes) / sizeof(int16_t));
}

// Linear-interpolation resampling of interleaved signed 16-bit frames: playing the result at
// the same rate sounds `pitch` times higher.
std::vector<uint8_t> resample16(const uint8_t* data, size_t bytes, int channels, float pitch) {
    const size_t frames = bytes / (2 * static_cast<size_t>(channels));
    // 1000 frames at pitch 2 give 500, at pitch 0.5 they give 2000.
    const auto outFrames = static_cast<size_t>(static_cast<double>(frames) / pitch);
    std::vector<uint8_t> out(outFrames * 2 * static_cast<size_t>(channels));
    std::vector<int16_t> in(frames * static_cast<size_t>(channels));
    std::memcpy(in.data(), data, in.size() * 2);
    std::vector<int16_t> result(outFrames * static_cast<size_t>(channels));
    for (size_t f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * pitch;
        // Both neighbours are held at the last frame: at pitch 0.5 with 1000 frames, output frame
        // 1999 reads position 999.5, where there is no frame 1000. With no input frames the loop
        // does not run, so frames - 1 cannot wrap.
        const auto i0 = std::min(static_cast<size_t>(at), frames - 1);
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

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string& error) {
    // Set before SDL starts its audio, since that is when ALSA may be probed and complain.
    snd_lib_error_set_handler(quietAlsa);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The error text is copied before the shutdown calls, which could replace it.
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // From here on the destructor closes the device. The constructor is private, so make_unique
    // cannot be used.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    // The device may differ from what was asked for, so the limiter and the resampling go by the
    // values reported here.
    Mix_QuerySpec(&backend->_frequency, &backend->_format, &backend->_outputChannels);
    if (backend->_format == AUDIO_S16SYS) {
        backend->_limiter =
            std::make_unique<MixLimiter>(backend->_frequency, backend->_outputChannels);
        Mix_SetPostMix(limitOutput, backend->_limiter.get());
    } else {
        logWarning("AudioEngine: the device mixes in format %#x; the output is not limited",
                   backend->_format);
    }
    Mix_VolumeMusic(toMixVolume(1.0f));
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // The hook goes first because it uses _limiter, which is destroyed with the members after this
    // body. Playback is then halted before any sample data is freed.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    for (auto& [key, sample] : _samples) Mix_FreeChunk(sample.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& path, float pitch) {
    auto base = _samples.find(path);
    if (base == _samples.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            logWarning("AudioEngine: cannot load effect '%s': %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        base = _samples.emplace(path, Sample{chunk, {}}).first;
    }
    // Pitch is rounded to hundredths, so 1.004 plays the original and 1.25 is cached under the
    // path plus "#125". Mix_LoadWAV has already converted the samples to the device format, so
    // _format and _outputChannels describe them.
    const int cents = static_cast<int>(std::lround(pitch * 100));
    if (cents == 100 || _format != AUDIO_S16SYS || _outputChannels <= 0) return base->second.chunk;

    const std::string key = path + "#" + std::to_string(cents);
    auto pitched = _samples.find(key);
    if (pitched == _samples.end()) {
        Sample sample;
        // Resamples by the rounded pitch, so that the copy matches its key whichever request came
        // first.
        sample.pcm = resample16(base->second.chunk->abuf, base->second.chunk->alen, _outputChannels,
                                static_cast<float>(cents) / 100.0f);
        if (sample.pcm.empty()) return base->second.chunk;
        // The mixer does not copy this data; the chunk points into sample.pcm. Moving the Sample
        // into the map keeps the vector's buffer in place, so the pointer stays valid as long as
        // the entry does.
        sample.chunk = Mix_QuickLoad_RAW(sample.pcm.data(), static_cast<Uint32>(sample.pcm.size()));
        if (!sample.chunk) return base->second.chunk;
        pitched = _samples.emplace(key, std::move(sample)).first;
    }
    return pitched->second.chunk;
}

bool SdlAudioBackend::preloadEffect(const std::string& path) {
    return chunkFor(path, 1.0f) != nullptr;
}

void SdlAudioBackend::unloadEffect(const std::string& path) {
    // The "#" keeps the match to this effect's own pitch copies: "a.wav#125" matches "a.wav",
    // "a.wav2" does not.
    const std::string prefix = path + "#";
    for (auto it = _samples.begin(); it != _samples.end();) {
        if (it->first == path || it->first.rfind(prefix, 0) == 0) {
            // Halts the channels that still play it before the samples go.
            for (int c = 0; c < kChannels; ++c) {
                if (Mix_GetChunk(c) == it->second.chunk) {
                    Mix_HaltChannel(c);
                    _voices[c].id = 0;
                }
            }
            Mix_FreeChunk(it->second.chunk);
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
    // Takes the first free channel. The last argument counts repeats, so 0 plays once and -1 loops
    // without end. With all channels busy the new sound is dropped and none is cut off.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        logDebug("AudioEngine: no free channel for '%s'", path.c_str());
        return 0;
    }
    const unsigned id = _nextId++;
    // After the counter wraps round, 0 is skipped because it means both "nothing played" and a
    // free slot.
    if (_nextId == 0) _nextId = 1;
    _voices[channel] = Voice{id, gain};
    // A channel keeps its volume from the sound before, so it is set for each play. Gain 0.5 at
    // effects volume 0.5 gives 8.
    Mix_Volume(channel, toMixVolume(gain * _effectsVolume));
    // Maps pan -1..1 to a right share of 0..1: centre gives 127 on both sides, fully right gives 0
    // and 254.
    const float right = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) / 2.0f;
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround((1.0f - right) * 254)),
                   static_cast<Uint8>(std::lround(right * 254)));
    return id;
}

int SdlAudioBackend::channelOf(unsigned id) const {
    // Free slots hold id 0, so without this check 0 would match one of them.
    if (id == 0) return -1;
    for (int c = 0; c < kChannels; ++c) {
        // Mix_Playing() also counts a paused channel, so paused sounds are still found and can be
        // resumed. A sound that ended by itself keeps its id in the slot, and this test filters it
        // out.
        if (_voices[c].id == id) return Mix_Playing(c) ? c : -1;
    }
    return -1;
}

void SdlAudioBackend::pauseEffect(unsigned id) {
    if (const int c = channelOf(id); c >= 0) Mix_Pause(c);
}

void SdlAudioBackend::resumeEffect(unsigned id) {
    if (const int c = channelOf(id); c >= 0) Mix_Resume(c);
}

void SdlAudioBackend::stopEffect(unsigned id) {
    if (const int c = channelOf(id); c >= 0) {
        Mix_HaltChannel(c);
        _voices[c].id = 0;
    }
}

void SdlAudioBackend::pauseAllEffects() {
    Mix_Pause(-1);
}
// Also resumes sounds that were paused one by one through pauseEffect().
void SdlAudioBackend::resumeAllEffects() {
    Mix_Resume(-1);
}

void SdlAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    for (auto& voice : _voices) voice.id = 0;
}

bool SdlAudioBackend::isEffectPlaying(unsigned id) const {
    const int c = channelOf(id);
    return c >= 0 && !Mix_Paused(c);
}

bool SdlAudioBackend::isEffectPaused(unsigned id) const {
    const int c = channelOf(id);
    return c >= 0 && Mix_Paused(c);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    _effectsVolume = volume;
    for (int c = 0; c < kChannels; ++c) {
        // Works from the gain stored for the voice, not from the channel's current volume, so
        // repeated changes do not add up.
        if (_voices[c].id != 0) Mix_Volume(c, toMixVolume(_voices[c].gain * volume));
    }
}

bool SdlAudioBackend::preloadMusic(const std::string& path) {
    if (_music && _musicPath == path) return true;
    // The new track is loaded before the old one is halted, so a failed load leaves the current
    // music playing. A successful load of another path stops it, even when only preloading.
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        logWarning("AudioEngine: cannot load music '%s': %s", path.c_str(), Mix_GetError());
        return false;
    }
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    _music = music;
    _musicPath = path;
    return true;
}

bool SdlAudioBackend::playMusic(const std::string& path, bool loop) {
    if (!preloadMusic(path)) return false;
    // Music counts plays, not repeats, so once is 1 here where an effect uses 0.
    if (Mix_PlayMusic(_music, loop ? -1 : 1) != 0) {
        logWarning("AudioEngine: cannot play music '%s': %s", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlAudioBackend::stopMusic(bool releaseData) {
    Mix_HaltMusic();
    // Without releaseData the track stays loaded, and playing the same path again skips the load.
    if (releaseData && _music) {
        Mix_FreeMusic(_music);
        _music = nullptr;
        _musicPath.clear();
    }
}

void SdlAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}
void SdlAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}
void SdlAudioBackend::rewindMusic() {
    Mix_RewindMusic();
}

bool SdlAudioBackend::isMusicPlaying() const {
    // Mix_PlayingMusic() stays true while the music is paused, hence the second test.
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlAudioBackend::setMusicVolume(float volume) {
    // Music gets the same headroom as effects because the limiter raises the whole mix at once.
    Mix_VolumeMusic(toMixVolume(volume));
}

}  // namespace engine
