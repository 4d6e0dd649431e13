/*
 * Opens an EGL display, creates an OpenGL ES 2 context on it and gives the renderer a framebuffer
 * object to draw into, so no window is needed. create runs init, whose steps build on each other:
 * display, config, context, a pbuffer where one is required, GL functions, framebuffer, renderer.
 * Handles go into members as soon as they are made, so when a later step fails the destructor can
 * free what exists. Once built, frames are drawn through the renderer and present waits for the
 * GPU.
 */
#include "engine/backend/EGLHeadlessBackend.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/GLFunctions.h"
#include "engine/render/GLRenderer.h"

namespace engine {

namespace {

void* eglLoader(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

// Finds a whole name in a space-separated list; a plain substring search would also accept longer
// names. Looking for "EGL_foo" in "EGL_foo_bar EGL_foo" rejects the first hit, since '_' follows
// it, and accepts the second. A null list counts as empty.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name)) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

EGLDisplay openDisplay() {
    // Asked without a display, EGL reports client extensions; where it does not support that the
    // result is null, which hasExtension accepts.
    const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (hasExtension(clientExts, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay d =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            // If this platform does not initialize, control falls through to the default display
            // below.
            if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
        }
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    return EGL_NO_DISPLAY;
}

}  // namespace

std::unique_ptr<EGLHeadlessBackend> EGLHeadlessBackend::create(int width, int height) {
    std::unique_ptr<EGLHeadlessBackend> backend(new EGLHeadlessBackend());
    // Returning null destroys the half-built backend, and its destructor releases whatever init
    // had stored.
    if (!backend->init(width, height)) return nullptr;
    return backend;
}

bool EGLHeadlessBackend::init(int width, int height) {
    // Checked before any EGL call, so a refused size leaves nothing to release. 8192 is still
    // accepted, 8193 is not.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        logError("headless: bad frame size %dx%d", width, height);
        return false;
    }
    _width = width;
    _height = height;
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY) {
        logError("headless: no EGL display (0x%04x)", eglGetError());
        return false;
    }
    _display = display;
    // eglCreateContext makes a context for the API bound to this thread, so this has to come
    // first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        logError("headless: EGL offers no OpenGL ES");
        return false;
    }
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES2_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_ALPHA_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig succeeds with a count of 0 when nothing matches, so both the result and the
    // count are tested.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
        // Surfaceless displays may list configs without pbuffer support.
        const EGLint anyES2[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        if (!eglChooseConfig(display, anyES2, &config, 1, &count) || count < 1) {
            logError("headless: no OpenGL ES 2 config (0x%04x)", eglGetError());
            return false;
        }
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        logError("headless: cannot create an OpenGL ES 2 context (0x%04x)", eglGetError());
        return false;
    }
    _context = context;
    const char* exts = eglQueryString(display, EGL_EXTENSIONS);
    EGLSurface surface = EGL_NO_SURFACE;
    // Without this extension a context cannot be current without a surface. The 16x16 pbuffer only
    // fills that role; frames go to the framebuffer object, whatever their size.
    if (!hasExtension(exts, "EGL_KHR_surfaceless_context")) {
        const EGLint pbufferAttribs[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, pbufferAttribs);
        if (surface == EGL_NO_SURFACE) {
            logError("headless: cannot create a pbuffer (0x%04x)", eglGetError());
            return false;
        }
        _surface = surface;
    }
    if (!eglMakeCurrent(display, surface, surface, context)) {
        logError("headless: cannot make the context current (0x%04x)", eglGetError());
        return false;
    }
    // From here on a current context is needed: the framebuffer calls go through the functions
    // loaded here.
    if (!loadGLFunctions(&eglLoader, false)) return false;
    if (!createFramebuffer()) return false;
    // Built after createFramebuffer because it takes the framebuffer's name, which is 0 until
    // then.
    _renderer = std::make_unique<GLRenderer>(_framebuffer);
    if (!_renderer->isReady()) return false;
    const Size fb = getFramebufferSize();
    _renderer->setDesignResolution(fb, Rect(0.f, 0.f, fb.width, fb.height), fb);
    logInfo("headless: %dx%d offscreen frame on %s", width, height,
            reinterpret_cast<const char*>(gl().GetString(GL_RENDERER)));
    return true;
}

// Needs _width and _height set and the context current. Both renderbuffers get the same size, and
// the framebuffer stays bound afterwards. On failure the names remain in the members for the
// destructor to delete.
bool EGLHeadlessBackend::createFramebuffer() {
    const GLFunctions& f = gl();
    f.GenFramebuffers(1, &_framebuffer);
    f.GenRenderbuffers(1, &_colorBuffer);
    f.GenRenderbuffers(1, &_stencilBuffer);
    f.BindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
    // RGBA8 is an ES 2 extension Mesa always has; RGB565 would lose the colours tests check.
    constexpr GLenum kRGBA8 = 0x8058;
    f.RenderbufferStorage(GL_RENDERBUFFER, kRGBA8, _width, _height);
    f.BindRenderbuffer(GL_RENDERBUFFER, _stencilBuffer);
    f.RenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, _width, _height);
    f.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    f.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
    f.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              _stencilBuffer);
    const GLenum status = f.CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logError("headless: offscreen framebuffer incomplete (0x%04x)", status);
        return false;
    }
    return true;
}

// Tears down in reverse: the renderer while its context still exists, then the GL objects, the
// function table, and last the surface and context.
EGLHeadlessBackend::~EGLHeadlessBackend() {
    _renderer.reset();
    if (_display) {
        // When init stopped before loading the GL functions there is nothing to call and no GL
        // object to delete. Names still 0 are ignored by the delete calls.
        if (_context && glLoaded()) {
            const GLFunctions& f = gl();
            f.DeleteFramebuffers(1, &_framebuffer);
            f.DeleteRenderbuffers(1, &_colorBuffer);
            f.DeleteRenderbuffers(1, &_stencilBuffer);
        }
        unloadGLFunctions();
        // EGL defers destroying a context that is still current, so it is released first.
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (_surface) eglDestroySurface(_display, _surface);
        if (_context) eglDestroyContext(_display, _context);
        // The display stays initialized: Mesa shares it between backends in one process.
    }
}

Renderer& EGLHeadlessBackend::getRenderer() {
    return *_renderer;
}

Size EGLHeadlessBackend::getFramebufferSize() const {
    return {static_cast<float>(_width), static_cast<float>(_height)};
}

void EGLHeadlessBackend::pollEvents(BackendListener*) {}

void EGLHeadlessBackend::present() {
    // Blocks until the GPU has completed the frame, so its pixels are final when this returns.
    gl().Finish();
}

bool EGLHeadlessBackend::makeCurrent() {
    if (!_display || !_context) return false;
    // _surface is null when the context runs without a pbuffer; EGL_NO_SURFACE is then passed for
    // both drawing and reading, as in init.
    return eglMakeCurrent(_display, _surface ? _surface : EGL_NO_SURFACE,
                          _surface ? _surface : EGL_NO_SURFACE, _context) == EGL_TRUE;
}

}  // namespace engine
