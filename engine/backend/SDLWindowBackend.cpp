/*
 * Opens a desktop window with a GL context and turns SDL's events into listener calls. Setup runs
 * in a fixed order: SDL video, window and context, GL function table, then the renderer; the
 * destructor undoes it backwards. Each poll empties SDL's queue, and mouse and finger input leaves
 * as touches in framebuffer pixels. The flag _mouseDown links press, motion and release, so a drag
 * counts only if its press was reported. The framebuffer size is asked from SDL each time and not
 * stored.
 */
#include "engine/backend/SDLWindowBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/backend/BackendListener.h"
#include "engine/base/Log.h"
#include "engine/render/GLFunctions.h"
#include "engine/render/GLRenderer.h"

namespace engine {

namespace {

void* sdlLoader(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

// Mouse touches use an id no finger gets.
constexpr int kMouseTouchId = 1000;

}  // namespace

// A failed init drops the half-built backend here, and its destructor frees the window and context
// if they already exist.
std::unique_ptr<SDLWindowBackend> SDLWindowBackend::create(const char* title, int width,
                                                           int height) {
    std::unique_ptr<SDLWindowBackend> backend(new SDLWindowBackend());
    if (!backend->init(title, width, height)) return nullptr;
    return backend;
}

// Makes one attempt with the given profile. It ends with _window and _context both set or both
// null, so init can call it again with the other profile.
bool SDLWindowBackend::createWindow(const char* title, int width, int height, bool es) {
    // Clears what an earlier attempt asked for. SDL uses the attributes from window creation on,
    // so they must be set before it.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, es ? 2 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 2);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    _window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) return false;
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return false;
    }
    _es = es;
    return true;
}

bool SDLWindowBackend::init(const char* title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError("window: SDL video does not start: %s", SDL_GetError());
        return false;
    }
    // Touch screens send touches only; the mouse sends its own.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (width <= 0 || height <= 0) {
        width = 640;
        height = 1136;
    }
    SDL_Rect usable{0, 0, 0, 0};
    // Shrinks the wished size by one factor for both sides, to at most 92% of the usable area, and
    // never enlarges it. The default 640 x 1136 on a usable 1920 x 1040 gives min(1, 0.842, 2.76)
    // = 0.842, hence 539 x 956 after truncation. If SDL cannot tell the bounds, the size stays as
    // wished.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.w > 0) {
        const float fit =
            std::min({1.f, 0.92f * static_cast<float>(usable.h) / static_cast<float>(height),
                      0.92f * static_cast<float>(usable.w) / static_cast<float>(width)});
        width = std::max(1, static_cast<int>(static_cast<float>(width) * fit));
        height = std::max(1, static_cast<int>(static_cast<float>(height) * fit));
    }
    // ZANDORIKS_GL=core tries the desktop profile first, to check the fallback on machines that
    // also offer ES.
    const char* wish = SDL_getenv("ZANDORIKS_GL");
    const bool coreFirst = wish && SDL_strcmp(wish, "core") == 0;
    // The second attempt runs only if the first fails, with the opposite profile: ES then core by
    // default, core then ES when the variable says core.
    if (!createWindow(title, width, height, !coreFirst) &&
        !createWindow(title, width, height, coreFirst)) {
        logError("window: no OpenGL ES 2 or GL 3.2 context: %s", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    SDL_GL_SetSwapInterval(1);
    // Needs the context made current above, since the functions are looked up for it; the renderer
    // is built only once they are loaded.
    if (!loadGLFunctions(&sdlLoader, !_es)) return false;
    _renderer = std::make_unique<GLRenderer>(0);
    if (!_renderer->isReady()) return false;
    const Size fb = getFramebufferSize();
    _renderer->setDesignResolution(fb, Rect(0.f, 0.f, fb.width, fb.height), fb);
    logInfo("window: %dx%d points, %gx%g pixels, %s on %s", width, height, fb.width, fb.height,
            _es ? "OpenGL ES 2" : "OpenGL 3.2 core",
            reinterpret_cast<const char*>(gl().GetString(GL_RENDERER)));
    return true;
}

SDLWindowBackend::~SDLWindowBackend() {
    // The renderer goes first, while its context and the GL functions still exist; the context
    // goes before its window.
    _renderer.reset();
    if (_context) {
        unloadGLFunctions();
        SDL_GL_DeleteContext(_context);
    }
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Renderer& SDLWindowBackend::getRenderer() {
    return *_renderer;
}

Size SDLWindowBackend::getFramebufferSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Divides the drawable's width by the window's and serves both axes: 1600 pixels over 800 points
// gives 2, so a click at (100, 50) is reported at (200, 100). A zero-width window gives 1 instead
// of a division by zero.
float SDLWindowBackend::pixelScale() const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    const Size fb = getFramebufferSize();
    return ww > 0 ? fb.width / static_cast<float>(ww) : 1.f;
}

void SDLWindowBackend::pollEvents(BackendListener* listener) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Without a listener the loop still empties SDL's queue, but nothing else happens: F11
        // does not switch and _mouseDown keeps its value.
        if (!listener) continue;
        switch (e.type) {
            case SDL_QUIT:
                listener->onQuit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    // Closing the last window makes SDL send SDL_QUIT as well, so onQuit can come
                    // twice for one close.
                    case SDL_WINDOWEVENT_CLOSE:
                        listener->onQuit();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        listener->onEnterBackground();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        listener->onEnterForeground();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        listener->onExposed();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        // The event carries points, so the size in pixels is read anew.
                        const Size fb = getFramebufferSize();
                        listener->onResize(static_cast<int>(fb.width), static_cast<int>(fb.height));
                        break;
                    }
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Skips mouse events that SDL derives from a finger, which would report the same
                // touch twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                _mouseDown = true;
                listener->onTouchesBegan(kMouseTouchId,
                                         static_cast<float>(e.button.x) * pixelScale(),
                                         static_cast<float>(e.button.y) * pixelScale());
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
                listener->onTouchesMoved(kMouseTouchId,
                                         static_cast<float>(e.motion.x) * pixelScale(),
                                         static_cast<float>(e.motion.y) * pixelScale());
                break;
            case SDL_MOUSEBUTTONUP:
                // The back button is tested before the left-button check below, which would
                // discard it. It acts on release and needs no earlier press.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_X1) {
                    listener->onBackKey();
                    break;
                }
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                    !_mouseDown) {
                    break;
                }
                _mouseDown = false;
                listener->onTouchesEnded(kMouseTouchId,
                                         static_cast<float>(e.button.x) * pixelScale(),
                                         static_cast<float>(e.button.y) * pixelScale());
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const Size fb = getFramebufferSize();
                // The remainder keeps finger ids below the mouse's: 1003 becomes 3. Finger
                // positions come as fractions of the window, so 0.5 across 1600 pixels is 800 and
                // pixelScale is not needed.
                const int id = static_cast<int>(e.tfinger.fingerId % kMouseTouchId);
                const float x = e.tfinger.x * fb.width;
                const float y = e.tfinger.y * fb.height;
                if (e.type == SDL_FINGERDOWN) listener->onTouchesBegan(id, x, y);
                if (e.type == SDL_FINGERMOTION) listener->onTouchesMoved(id, x, y);
                if (e.type == SDL_FINGERUP) listener->onTouchesEnded(id, x, y);
                break;
            }
            case SDL_KEYDOWN:
                // Held keys repeat; without this, F11 would flip back and forth and steering would
                // be reported again and again.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) toggleFullscreen();
                if (e.key.keysym.sym == SDLK_LEFT) listener->onSteerKey(-1, true);
                if (e.key.keysym.sym == SDLK_RIGHT) listener->onSteerKey(1, true);
                break;
            case SDL_KEYUP:
                // Back acts on release, so holding the key down gives a single call.
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                    e.key.keysym.sym == SDLK_AC_BACK) {
                    listener->onBackKey();
                }
                if (e.key.keysym.sym == SDLK_LEFT) listener->onSteerKey(-1, false);
                if (e.key.keysym.sym == SDLK_RIGHT) listener->onSteerKey(1, false);
                if (e.key.keysym.sym == SDLK_F3) listener->onStatsKey();
                break;
            default:
                break;
        }
    }
}

void SDLWindowBackend::toggleFullscreen() {
    // The desktop flag includes the plain full-screen bit, so either kind counts as full screen.
    const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // The size change that follows letterboxes the game into the new frame.
    if (SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        logWarning("window: full screen could not be switched (%s)", SDL_GetError());
}

void SDLWindowBackend::present() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace engine
