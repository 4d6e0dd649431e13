/*
 * Plays sound through the browser's Web Audio: EM_JS functions do the work, and thin C++ methods
 * pass them ids, numbers and C strings. Files are decoded asynchronously into a cache by path that
 * effects and music share, so a sound can start only once its buffer is ready. Each voice runs
 * through its own gain into a group gain, one for effects and one for music. Pausing stops a voice
 * and keeps its offset; resuming starts a new voice from there. zk_audio_open() must run first,
 * since the other functions use the Module.zkAudio object it creates.
 */
#include "engine/audio/WebAudioBackend.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

// The sounds live in the page's JavaScript (Module.zkAudio); C++ keeps only ids.
// clang-format off
EM_JS(int, zk_audio_open, (), {
    if (Module.zkAudio) return 1;
    const Ctx = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Ctx) return 0;
    const ctx = new Ctx();
    const a = { ctx, buffers: {}, pending: {}, sounds: {}, next: 1,
                fx: ctx.createGain(), music: ctx.createGain(), track: null };
    a.fx.connect(ctx.destination);
    a.music.connect(ctx.destination);
    const resume = () => { if (ctx.state !== "running") ctx.resume().catch(() => {}); };
    for (const t of ["touchstart", "touchend", "mousedown", "keydown"])
        addEventListener(t, resume, { capture: true });
    a.load = (path, then) => {
        if (a.buffers[path]) { if (then) then(); return true; }
        if (a.pending[path]) { if (then) a.pending[path].push(then); return true; }
        let bytes;
        try { bytes = FS.readFile(path); } catch (e) { return false; }
        a.pending[path] = then ? [then] : [];
        // An empty file stands for a track served beside the page.
        const data = bytes.length > 0 ? Promise.resolve(bytes.slice().buffer)
            : fetch(path.slice(1)).then((r) => { if (!r.ok) throw r.status; return r.arrayBuffer(); });
        data.then((buffer) => ctx.decodeAudioData(buffer)).then((b) => {
            a.buffers[path] = b;
            const waiting = a.pending[path] || [];
            delete a.pending[path];
            for (const w of waiting) w();
        }).catch(() => { delete a.pending[path]; });
        return true;
    };
    // Starts a buffer at an offset; returns the playing voice.
    a.start = (buffer, out, loop, rate, pan, gain, offset) => {
        const src = ctx.createBufferSource();
        src.buffer = buffer;
        src.loop = loop;
        src.playbackRate.value = rate;
        const g = ctx.createGain();
        g.gain.value = gain;
        let node = src;
        if (ctx.createStereoPanner) {
            // Without stereo panner support the source connects straight to the gain, and pan has
            // no effect.
            const p = ctx.createStereoPanner();
            p.pan.value = pan;
            src.connect(p);
            node = p;
        }
        node.connect(g);
        g.connect(out);
        src.start(0, offset % buffer.duration);
        return { src, buffer, out, loop, rate, pan, gain,
                 began: ctx.currentTime - offset / rate, paused: null };
    };
    a.offsetOf = (v) => ((a.ctx.currentTime - v.began) * v.rate) % v.buffer.duration;
    a.halt = (v) => { v.src.onended = null; try { v.src.stop(); } catch (e) {} };
    Module.zkAudio = a;
    return 1;
});

// Returns 1 when the file is cached, already decoding or was just read, which does not yet mean
// that decoding succeeds; 0 means it could not be read. An empty file at /music/a.mp3 is fetched
// as music/a.mp3, relative to the page.
EM_JS(int, zk_audio_preload, (const char* path), {
    return Module.zkAudio.load(UTF8ToString(path), null) ? 1 : 0;
});

// Voices hold their own reference to the buffer, so sounds already playing go on.
EM_JS(void, zk_audio_unload, (const char* path), {
    delete Module.zkAudio.buffers[UTF8ToString(path)];
});

// An effect that is not decoded yet is only loaded, and the call returns 0; a call made after
// decoding plays it. Ids start at 1, and onended removes the entry when the sound finishes by
// itself, so a finished id is simply not found.
EM_JS(unsigned, zk_audio_play, (const char* cpath, int loop, float pitch, float pan, float gain), {
    const a = Module.zkAudio;
    const path = UTF8ToString(cpath);
    const buffer = a.buffers[path];
    if (!buffer) { a.load(path, null); return 0; }
    const id = a.next++;
    const v = a.start(buffer, a.fx, !!loop, pitch, pan, gain, 0);
    v.src.onended = () => { delete a.sounds[id]; };
    a.sounds[id] = v;
    return id;
});

// Keeps the position in the buffer, then stops the source. An effect at rate 2 that began at 10 s
// and is paused at 13 s has played 6 s of its sound; in a looping 4 s buffer that is offset 2.
// halt() clears onended first, or stopping would delete the entry that resuming needs.
EM_JS(void, zk_audio_pause, (unsigned id), {
    const a = Module.zkAudio;
    const v = a.sounds[id];
    if (!v || v.paused !== null) return;
    v.paused = a.offsetOf(v);
    a.halt(v);
});

// A stopped source node cannot be started again, so a new voice begins at the stored offset and
// takes over the same id, with its own onended handler.
EM_JS(void, zk_audio_resume, (unsigned id), {
    const a = Module.zkAudio;
    const v = a.sounds[id];
    if (!v || v.paused === null) return;
    const n = a.start(v.buffer, v.out, v.loop, v.rate, v.pan, v.gain, v.paused);
    n.src.onended = () => { delete a.sounds[id]; };
    a.sounds[id] = n;
});

// halt() removes the handler that would have deleted the entry, so it is deleted here.
EM_JS(void, zk_audio_stop, (unsigned id), {
    const a = Module.zkAudio;
    const v = a.sounds[id];
    if (!v) return;
    a.halt(v);
    delete a.sounds[id];
});

// 0 pauses, 1 resumes, 2 stops every effect.
EM_JS(void, zk_audio_all, (int what), {
    const a = Module.zkAudio;
    for (const key of Object.keys(a.sounds)) {
        // Object.keys returns a snapshot of string keys, so entries can be replaced or deleted
        // during the loop.
        const id = +key;
        const v = a.sounds[id];
        // A sound that is already paused is skipped, because measuring again would overwrite its
        // stored offset.
        if (what === 0 && v.paused === null) {
            v.paused = a.offsetOf(v);
            a.halt(v);
        } else if (what === 1 && v.paused !== null) {
            const n = a.start(v.buffer, v.out, v.loop, v.rate, v.pan, v.gain, v.paused);
            n.src.onended = () => { delete a.sounds[id]; };
            a.sounds[id] = n;
        } else if (what === 2) {
            a.halt(v);
            delete a.sounds[id];
        }
    }
});

// 0 is unknown or finished, 1 playing, 2 paused.
EM_JS(int, zk_audio_state, (unsigned id), {
    const v = Module.zkAudio.sounds[id];
    return !v ? 0 : v.paused === null ? 1 : 2;
});

// Sets the group gain, which multiplies with each voice's own, so sounds already playing follow at
// once: gain 0.5 at volume 0.5 plays at 0.25.
EM_JS(void, zk_audio_volume, (int music, float volume), {
    const a = Module.zkAudio;
    (music ? a.music : a.fx).gain.value = volume;
});

// a.track is set before loading because a cached buffer runs the callback at once. After a longer
// decode the callback starts the music only if this track is still the current one and is not
// paused.
EM_JS(int, zk_music_play, (const char* cpath, int loop), {
    const a = Module.zkAudio;
    const path = UTF8ToString(cpath);
    if (a.track) { if (a.track.voice) a.halt(a.track.voice); }
    const track = { path, loop: !!loop, voice: null, paused: null };
    a.track = track;
    return a.load(path, () => {
        if (a.track !== track || track.paused !== null) return;
        track.voice = a.start(a.buffers[path], a.music, track.loop, 1, 0, 1, 0);
        track.voice.src.onended = () => { if (a.track === track) a.track = null; };
    }) ? 1 : 0;
});

// Clearing a.track also calls off a start that still waits for decoding, since its callback no
// longer finds its track current.
EM_JS(void, zk_music_stop, (int release), {
    const a = Module.zkAudio;
    const t = a.track;
    if (!t) return;
    if (t.voice) a.halt(t.voice);
    if (release) delete a.buffers[t.path];
    a.track = null;
});

// A track paused while still decoding has no voice and stores offset 0, so resuming starts it from
// the beginning.
EM_JS(void, zk_music_pause, (), {
    const a = Module.zkAudio;
    const t = a.track;
    if (!t || t.paused !== null) return;
    t.paused = t.voice ? a.offsetOf(t.voice) : 0;
    if (t.voice) a.halt(t.voice);
    t.voice = null;
});

// If a pause and a resume both happen while the file decodes, two callbacks wait: the first starts
// the voice, and the t.voice test keeps the second from starting another.
EM_JS(void, zk_music_resume, (), {
    const a = Module.zkAudio;
    const t = a.track;
    if (!t || t.paused === null) return;
    const at = t.paused;
    t.paused = null;
    a.load(t.path, () => {
        if (a.track !== t || t.paused !== null || t.voice) return;
        t.voice = a.start(a.buffers[t.path], a.music, t.loop, 1, 0, 1, at);
        t.voice.src.onended = () => { if (a.track === t) a.track = null; };
    });
});

// Does nothing while the track is paused or still decoding, as it has no voice then.
EM_JS(void, zk_music_rewind, (), {
    const a = Module.zkAudio;
    const t = a.track;
    if (!t || !t.voice) return;
    a.halt(t.voice);
    t.voice = a.start(a.buffers[t.path], a.music, t.loop, 1, 0, 1, 0);
    t.voice.src.onended = () => { if (a.track === t) a.track = null; };
});

// A track that is still decoding counts as playing.
EM_JS(int, zk_music_playing, (), {
    const t = Module.zkAudio.track;
    return t && t.paused === null ? 1 : 0;
});
// clang-format on

namespace engine {

// When Module.zkAudio already exists, zk_audio_open() keeps it together with its decoded buffers.
std::unique_ptr<WebAudioBackend> WebAudioBackend::open(std::string& error) {
    if (!zk_audio_open()) {
        error = "the browser has no Web Audio";
        return nullptr;
    }
    return std::unique_ptr<WebAudioBackend>(new WebAudioBackend());
}

bool WebAudioBackend::preloadEffect(const std::string& path) {
    return zk_audio_preload(path.c_str()) != 0;
}

void WebAudioBackend::unloadEffect(const std::string& path) {
    zk_audio_unload(path.c_str());
}

// The path is converted to a JavaScript string during the call, so the c_str() pointer need not
// outlive it.
unsigned WebAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                     float gain) {
    return zk_audio_play(path.c_str(), loop ? 1 : 0, pitch, pan, gain);
}

void WebAudioBackend::pauseEffect(unsigned id) {
    zk_audio_pause(id);
}

void WebAudioBackend::resumeEffect(unsigned id) {
    zk_audio_resume(id);
}

void WebAudioBackend::stopEffect(unsigned id) {
    zk_audio_stop(id);
}

void WebAudioBackend::pauseAllEffects() {
    zk_audio_all(0);
}

void WebAudioBackend::resumeAllEffects() {
    zk_audio_all(1);
}

void WebAudioBackend::stopAllEffects() {
    zk_audio_all(2);
}

// False for a paused sound as well as for a finished one.
bool WebAudioBackend::isEffectPlaying(unsigned id) const {
    return zk_audio_state(id) == 1;
}

bool WebAudioBackend::isEffectPaused(unsigned id) const {
    return zk_audio_state(id) == 2;
}

void WebAudioBackend::setEffectsVolume(float volume) {
    zk_audio_volume(0, volume);
}

// Fills the cache only; unlike playMusic() it leaves the current track alone.
bool WebAudioBackend::preloadMusic(const std::string& path) {
    return zk_audio_preload(path.c_str()) != 0;
}

// True means that the file is cached or being loaded; the music itself may start later.
bool WebAudioBackend::playMusic(const std::string& path, bool loop) {
    return zk_music_play(path.c_str(), loop ? 1 : 0) != 0;
}

void WebAudioBackend::stopMusic(bool releaseData) {
    zk_music_stop(releaseData ? 1 : 0);
}

void WebAudioBackend::pauseMusic() {
    zk_music_pause();
}

void WebAudioBackend::resumeMusic() {
    zk_music_resume();
}

void WebAudioBackend::rewindMusic() {
    zk_music_rewind();
}

bool WebAudioBackend::isMusicPlaying() const {
    return zk_music_playing() != 0;
}

// The first argument picks the group gain: 1 for music, 0 for effects.
void WebAudioBackend::setMusicVolume(float volume) {
    zk_audio_volume(1, volume);
}

}  // namespace engine
