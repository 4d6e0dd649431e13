#include "engine/audio/MixLibrary.h"

#include <dlfcn.h>

namespace engine {

namespace {

struct Loaded {
    const MixLibrary* library = nullptr;
    const char* error = "";
};

template <typename F>
bool take(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(library, name));
    return out != nullptr;
}

Loaded load() {
    // The runtime's own name: the one the development link would have recorded.
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        return {nullptr, why ? why : "SDL_mixer cannot be loaded"};
    }
    static MixLibrary mix;
    const bool all =
        take(library, "Mix_Init", mix.init) && take(library, "Mix_Quit", mix.quit) &&
        take(library, "Mix_OpenAudio", mix.openAudio) &&
        take(library, "Mix_CloseAudio", mix.closeAudio) &&
        take(library, "Mix_AllocateChannels", mix.allocateChannels) &&
        take(library, "Mix_QuerySpec", mix.querySpec) &&
        take(library, "Mix_SetPostMix", mix.setPostMix) &&
        take(library, "Mix_LoadWAV_RW", mix.loadWavRw) &&
        take(library, "Mix_QuickLoad_RAW", mix.quickLoadRaw) &&
        take(library, "Mix_FreeChunk", mix.freeChunk) &&
        take(library, "Mix_GetChunk", mix.getChunk) &&
        take(library, "Mix_PlayChannelTimed", mix.playChannelTimed) &&
        take(library, "Mix_HaltChannel", mix.haltChannel) &&
        take(library, "Mix_Volume", mix.volume) &&
        take(library, "Mix_SetPanning", mix.setPanning) &&
        take(library, "Mix_Playing", mix.playing) && take(library, "Mix_Pause", mix.pause) &&
        take(library, "Mix_Resume", mix.resume) && take(library, "Mix_Paused", mix.paused) &&
        take(library, "Mix_LoadMUS", mix.loadMus) &&
        take(library, "Mix_FreeMusic", mix.freeMusic) &&
        take(library, "Mix_PlayMusic", mix.playMusic) &&
        take(library, "Mix_HaltMusic", mix.haltMusic) &&
        take(library, "Mix_PauseMusic", mix.pauseMusic) &&
        take(library, "Mix_ResumeMusic", mix.resumeMusic) &&
        take(library, "Mix_RewindMusic", mix.rewindMusic) &&
        take(library, "Mix_PlayingMusic", mix.playingMusic) &&
        take(library, "Mix_PausedMusic", mix.pausedMusic) &&
        take(library, "Mix_VolumeMusic", mix.volumeMusic);
    if (!all) return {nullptr, "the loaded SDL_mixer lacks a function"};
    // Stays loaded: its mixing thread may run until the process ends.
    return {&mix, ""};
}

}  // namespace

const MixLibrary* MixLibrary::get(const char** error) {
    static const Loaded loaded = load();
    if (error) *error = loaded.error;
    return loaded.library;
}

}  // namespace engine
