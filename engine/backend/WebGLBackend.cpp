/*
 * Runs a WebGL context on a page's canvas and carries browser events to the listener. The
 * callbacks append to an event list between frames; pollEvents takes the list and reports it in
 * order. Hiding and showing the tab skip the list when a listener is known. fitCanvas measures the
 * canvas size and pixel ratio and keeps them: callbacks scale positions by that ratio, and a
 * resize is applied at the end of the next poll.
 */
#include "engine/backend/WebGLBackend.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/backend/BackendListener.h"
#include "engine/base/Log.h"
#include "engine/render/GLFunctions.h"
#include "engine/render/GLRenderer.h"

namespace engine {

namespace {

// The mouse is one more finger, with an id no browser touch takes.
constexpr int kMouseTouchId = 1000;

void* webglLoader(const char* name) {
    return emscripten_webgl1_get_proc_address(name);
}

WebGLBackend* self(void* data) {
    return static_cast<WebGLBackend*>(data);
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    WebGLBackend* b = self(data);
    WebGLBackend::Kind kind = WebGLBackend::Kind::Moved;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) kind = WebGLBackend::Kind::Began;
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) kind = WebGLBackend::Kind::Ended;
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) kind = WebGLBackend::Kind::Cancelled;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event can list other fingers as well, so only changed ones are queued; otherwise
        // lifting one finger would end them all. Positions are CSS pixels relative to the canvas:
        // 200 at a ratio of 1.5 becomes 300.
        if (!t.isChanged) continue;
        b->queue({kind, static_cast<int>(t.identifier % kMouseTouchId),
                  static_cast<float>(t.targetX) * b->pixelRatio(),
                  static_cast<float>(t.targetY) * b->pixelRatio()});
    }
    // Handled here: no scrolling, zooming or synthesised mouse events.
    return EM_TRUE;
}

// The mouseDown flag ties a drag to a press on the canvas: moves and releases come from the whole
// window and are ignored unless that press was seen. Ignored events return false, which leaves
// them to the browser.
EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    WebGLBackend* b = self(data);
    const float x = static_cast<float>(e->targetX) * b->pixelRatio();
    const float y = static_cast<float>(e->targetY) * b->pixelRatio();
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) {
        b->mouseDown = true;
        b->queue({WebGLBackend::Kind::Began, kMouseTouchId, x, y});
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && b->mouseDown) {
        b->queue({WebGLBackend::Kind::Moved, kMouseTouchId, x, y});
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0 && b->mouseDown) {
        b->mouseDown = false;
        b->queue({WebGLBackend::Kind::Ended, kMouseTouchId, x, y});
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 3) {
        // Button 3 is the mouse's back button in the DOM's numbering.
        b->queue({WebGLBackend::Kind::Back});
    } else {
        return EM_FALSE;
    }
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    WebGLBackend* b = self(data);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (std::strcmp(e->key, "Escape") == 0 || std::strcmp(e->key, "Backspace") == 0 ||
        std::strcmp(e->key, "GoBack") == 0 || std::strcmp(e->key, "BrowserBack") == 0) {
        // Back is reported on release, but the press is consumed too, so that the browser does not
        // act on it itself.
        if (!down) b->queue({WebGLBackend::Kind::Back});
        return EM_TRUE;
    }
    const int direction = std::strcmp(e->key, "ArrowLeft") == 0    ? -1
                          : std::strcmp(e->key, "ArrowRight") == 0 ? 1
                                                                   : 0;
    if (direction == 0) return EM_FALSE;
    // Repeats are consumed without being queued, so the page does not scroll while an arrow is
    // held.
    if (!e->repeat) b->queue({WebGLBackend::Kind::Steer, 0, 0.f, 0.f, direction, down});
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    // Delivered at once, this can overtake touches still waiting in the list.
    self(data)->deliverNow({e->hidden ? WebGLBackend::Kind::Hidden : WebGLBackend::Kind::Shown});
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* data) {
    // Only leaves a mark: changing a canvas's size clears its drawing buffer, so the poll does it,
    // once for however many events arrived.
    self(data)->queue({WebGLBackend::Kind::Resized});
    return EM_FALSE;
}

EM_BOOL onOrientation(int, const EmscriptenOrientationChangeEvent*, void* data) {
    self(data)->queue({WebGLBackend::Kind::Resized});
    return EM_FALSE;
}

}  // namespace

std::unique_ptr<WebGLBackend> WebGLBackend::create(const char* canvas) {
    std::unique_ptr<WebGLBackend> backend(new WebGLBackend());
    if (!backend->init(canvas)) return nullptr;
    return backend;
}

bool WebGLBackend::init(const char* canvas) {
    _canvas = canvas;
    // Measured before the context exists, so its first drawing buffer already has the right size.
    fitCanvas();
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_TRUE;  // clipping nodes draw their masks there
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(_canvas.c_str(), &attrs);
    // Zero and negative values are errors; _context then stays 0 and the destructor skips the GL
    // teardown.
    if (context <= 0) {
        logError("web: the browser offers no WebGL on %s (%d)", canvas, static_cast<int>(context));
        return false;
    }
    _context = static_cast<int>(context);
    emscripten_webgl_make_context_current(context);
    if (!loadGLFunctions(&webglLoader, false)) return false;
    _renderer = std::make_unique<GLRenderer>(0);

    const char* target = _canvas.c_str();
    // The callbacks keep this object as a raw pointer, so it must stay at its address until the
    // destructor removes them.
    emscripten_set_touchstart_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, onMouse);
    // Moves and releases outside the canvas still belong to the drag that began on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onResize);
    emscripten_set_orientationchange_callback(this, EM_TRUE, onOrientation);
    return true;
}

WebGLBackend::~WebGLBackend() {
    const char* target = _canvas.c_str();
    // A null callback removes the registration. This comes first because a later event would
    // otherwise reach a destroyed object.
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_orientationchange_callback(nullptr, EM_TRUE, nullptr);
    // The renderer goes while its context and the GL functions still exist.
    _renderer.reset();
    if (_context > 0) {
        unloadGLFunctions();
        emscripten_webgl_destroy_context(_context);
    }
}

void WebGLBackend::fitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(_canvas.c_str(), &cssWidth, &cssHeight);
    _ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    // The negated test also replaces NaN, which a plain "<= 0" would let through.
    if (!(_ratio > 0.f)) _ratio = 1.f;
    // Rounds to whole pixels: 411 CSS pixels at a ratio of 1.5 are 616.5 and give 617. A canvas
    // with no layout size still gets one pixel.
    _width = std::max(1, static_cast<int>(std::lround(cssWidth * _ratio)));
    _height = std::max(1, static_cast<int>(std::lround(cssHeight * _ratio)));
    emscripten_set_canvas_element_size(_canvas.c_str(), _width, _height);
}

Renderer& WebGLBackend::getRenderer() {
    return *_renderer;
}

// Returns what the last fitCanvas stored, so a page resize does not show here until a poll has
// applied it.
Size WebGLBackend::getFramebufferSize() const {
    return {static_cast<float>(_width), static_cast<float>(_height)};
}

void WebGLBackend::deliverNow(const Event& event) {
    // Before the first poll, or after one with a null listener, the event waits in the list and
    // comes out through pollEvents. With a listener only Hidden and Shown have an effect here;
    // other kinds must go through queue.
    if (!_listener) {
        queue(event);
        return;
    }
    if (event.kind == Kind::Hidden) _listener->onEnterBackground();
    if (event.kind == Kind::Shown) _listener->onEnterForeground();
}

void WebGLBackend::pollEvents(BackendListener* listener) {
    // Remembered for deliverNow, so the listener must stay alive until another poll replaces it; a
    // poll with null clears it.
    _listener = listener;
    std::vector<Event> events;
    // Takes the whole list first, so that events queued during delivery wait for the next poll and
    // cannot disturb the loop. With a null listener the taken events are dropped.
    events.swap(_events);
    if (!listener) return;
    bool resized = false;
    for (const Event& e : events) {
        switch (e.kind) {
            case Kind::Began:
                listener->onTouchesBegan(e.id, e.x, e.y);
                break;
            case Kind::Moved:
                listener->onTouchesMoved(e.id, e.x, e.y);
                break;
            case Kind::Ended:
                listener->onTouchesEnded(e.id, e.x, e.y);
                break;
            case Kind::Cancelled:
                listener->onTouchesCancelled(e.id, e.x, e.y);
                break;
            case Kind::Back:
                listener->onBackKey();
                break;
            case Kind::Steer:
                listener->onSteerKey(e.direction, e.pressed);
                break;
            case Kind::Hidden:
                listener->onEnterBackground();
                break;
            case Kind::Shown:
                listener->onEnterForeground();
                break;
            case Kind::Resized:
                resized = true;
                break;
        }
    }
    // A rotation reports several sizes in a row; the last one counts.
    if (resized) {
        // The old size is kept for comparison: a resize event that leaves the pixel size unchanged
        // refits the canvas but is not reported.
        const int w = _width, h = _height;
        fitCanvas();
        if (w != _width || h != _height) listener->onResize(_width, _height);
    }
}

}  // namespace engine
