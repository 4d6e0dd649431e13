/*
 * Opens SDL2_mixer at run time and fills one table of function pointers, through which the audio
 * backend makes its mixer calls. Loading runs once, on the first call of get(), and its outcome,
 * good or bad, is kept for the rest of the process.
 */
#include "engine/audio/MixLibrary.h"

#include <string>

#include "engine/base/SharedLibrary.h"

namespace engine {

namespace {

struct Loaded {
    const MixLibrary* library = nullptr;
    const char* error = "";
};

Loaded load() {
    // Static, because the function pointers in mix and the error text returned below must stay
    // valid after load() returns.
    static SharedLibrary library("libSDL2_mixer-2.0.so.0");
    static MixLibrary mix;
    // The chain stops at the first symbol that take() refuses, and a table with gaps is not handed
    // out.
    const bool all =
        library.take("Mix_Init", mix.init) && library.take("Mix_Quit", mix.quit) &&
        library.take("Mix_OpenAudio", mix.openAudio) &&
        library.take("Mix_CloseAudio", mix.closeAudio) &&
        library.take("Mix_AllocateChannels", mix.allocateChannels) &&
        library.take("Mix_QuerySpec", mix.querySpec) &&
        library.take("Mix_SetPostMix", mix.setPostMix) &&
        library.take("Mix_LoadWAV_RW", mix.loadWavRw) &&
        library.take("Mix_QuickLoad_RAW", mix.quickLoadRaw) &&
        library.take("Mix_FreeChunk", mix.freeChunk) &&
        library.take("Mix_GetChunk", mix.getChunk) &&
        library.take("Mix_PlayChannelTimed", mix.playChannelTimed) &&
        library.take("Mix_HaltChannel", mix.haltChannel) &&
        library.take("Mix_Volume", mix.volume) && library.take("Mix_SetPanning", mix.setPanning) &&
        library.take("Mix_Playing", mix.playing) && library.take("Mix_Pause", mix.pause) &&
        library.take("Mix_Resume", mix.resume) && library.take("Mix_Paused", mix.paused) &&
        library.take("Mix_LoadMUS", mix.loadMus) && library.take("Mix_FreeMusic", mix.freeMusic) &&
        library.take("Mix_PlayMusic", mix.playMusic) &&
        library.take("Mix_HaltMusic", mix.haltMusic) &&
        library.take("Mix_PauseMusic", mix.pauseMusic) &&
        library.take("Mix_ResumeMusic", mix.resumeMusic) &&
        library.take("Mix_RewindMusic", mix.rewindMusic) &&
        library.take("Mix_PlayingMusic", mix.playingMusic) &&
        library.take("Mix_PausedMusic", mix.pausedMusic) &&
        library.take("Mix_VolumeMusic", mix.volumeMusic);
    if (!all) return {nullptr, library.error().c_str()};
    return {&mix, ""};
}

}  // namespace

const MixLibrary* MixLibrary::get(const char** error) {
    // A failed load is remembered too: later calls return null with the same reason and do not try
    // again.
    static const Loaded loaded = load();
    if (error) *error = loaded.error;
    return loaded.library;
}

}  // namespace engine
