/*
 * Turns raw window input into engine events. Window touches are matched by id against the active
 * list, converted to design units, gathered into one event per call and handed to the shared
 * dispatcher. The active list owns a reference to each touch from its beginning until its end or
 * cancel has been dispatched. Frame size, design size and policy together determine the scales and
 * viewport that both coordinate conversions read, so a change to any of them must be followed by
 * updateViewPort.
 */
#include "engine/input/View.h"

#include <algorithm>

#include "engine/base/CurrentDesignSize.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventTouch.h"
#include "engine/input/Touch.h"

namespace engine {

namespace {
View* g_current = nullptr;  // retained
}  // namespace

// Setting the view that is already current does nothing. Otherwise the new view is retained before
// the old one is released, and the shared design size follows the new view, or becomes zero when
// the view is null.
void View::setCurrent(View* view) {
    if (view == g_current) return;
    if (view) view->retain();
    if (g_current) g_current->release();
    g_current = view;
    setCurrentDesignSize(view ? view->_designSize : Size::ZERO);
}

View* View::getCurrent() {
    return g_current;
}

Size View::getCurrentDesignSize() {
    return g_current ? g_current->getDesignResolutionSize() : Size::ZERO;
}

View* View::create(const std::string& name, const Size& frameSize) {
    return createWith<View>(name, frameSize);
}

bool View::init(const std::string& name, const Size& frameSize) {
    // Written as a negated test so that NaN is refused along with zero and negative sizes;
    // updateViewPort and the conversions divide by values derived from these sizes.
    if (!(frameSize.width > 0.f && frameSize.height > 0.f)) {
        logError("View: frame size %gx%g is not valid", static_cast<double>(frameSize.width),
                 static_cast<double>(frameSize.height));
        return false;
    }
    _name = name;
    _frameSize = frameSize;
    // Until the game sets a design resolution, one design unit is one pixel.
    _designSize = frameSize;
    if (this == g_current) setCurrentDesignSize(_designSize);
    updateViewPort();
    return true;
}

// Touches still down are released without a cancel event.
View::~View() {
    for (ActiveTouch& active : _active) active.touch->release();
}

void View::setFrameSize(float width, float height) {
    if (!(width > 0.f && height > 0.f)) {
        logError("View::setFrameSize: %gx%g is not valid; keeping %gx%g",
                 static_cast<double>(width), static_cast<double>(height),
                 static_cast<double>(_frameSize.width), static_cast<double>(_frameSize.height));
        return;
    }
    // The design size stays as it was. Active touches keep their old design locations until their
    // next event.
    _frameSize = Size{width, height};
    updateViewPort();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0.f && height > 0.f)) {
        logError("View::setDesignResolutionSize: %gx%g is not valid; keeping %gx%g",
                 static_cast<double>(width), static_cast<double>(height),
                 static_cast<double>(_designSize.width), static_cast<double>(_designSize.height));
        return;
    }
    _designSize = Size{width, height};
    // Only the current view may publish its design size; any other view does so when setCurrent
    // picks it.
    if (this == g_current) setCurrentDesignSize(_designSize);
    _policy = policy;
    updateViewPort();
}

// Example: a 1920x1080 frame with a 960x640 design gives scales 2 and 1.6875. SHOW_ALL takes the
// smaller for both axes, so the viewport is 1620x1080 with its origin at (150, 0). EXACT_FIT keeps
// both scales and fills the frame.
void View::updateViewPort() {
    _scaleX = _frameSize.width / _designSize.width;
    _scaleY = _frameSize.height / _designSize.height;
    if (_policy == ResolutionPolicy::SHOW_ALL) {
        _scaleX = _scaleY = std::min(_scaleX, _scaleY);
    }
    const float w = _designSize.width * _scaleX;
    const float h = _designSize.height * _scaleY;
    _viewPort = Rect{(_frameSize.width - w) * 0.5f, (_frameSize.height - h) * 0.5f, w, h};
}

// Window y grows downwards and design y upwards, so y is flipped before the viewport offset is
// removed. With the 1920x1080 example, pixel (960, 540) becomes (480, 320). Results are not
// clamped: a point in the letterbox bars falls outside the design area.
Vec2 View::convertWindowToDesign(const Vec2& windowPixel) const {
    const float fromBottom = _frameSize.height - windowPixel.y;
    return {(windowPixel.x - _viewPort.origin.x) / _scaleX,
            (fromBottom - _viewPort.origin.y) / _scaleY};
}

// Exact inverse of convertWindowToDesign, apart from float rounding; the flip comes last here.
Vec2 View::convertDesignToWindow(const Vec2& designPoint) const {
    const float fromBottom = designPoint.y * _scaleY + _viewPort.origin.y;
    return {designPoint.x * _scaleX + _viewPort.origin.x, _frameSize.height - fromBottom};
}

Touch* View::findActive(intptr_t id) const {
    for (const ActiveTouch& active : _active) {
        if (active.id == id) return active.touch;
    }
    return nullptr;
}

void View::handleTouchesBegin(std::span<const WindowTouch> touches) {
    std::vector<Touch*> began;
    for (const WindowTouch& w : touches) {
        // Touches are added to the active list inside this loop, so an id repeated within one
        // batch is caught too.
        if (findActive(w.id)) {
            logWarning("View: touch %ld began twice; ignored", static_cast<long>(w.id));
            continue;
        }
        // A touch refused here is never tracked, so its later moves and end are dropped as
        // unknown.
        if (_active.size() >= MAX_TOUCHES) {
            logWarning("View: more than %zu touches; touch %ld ignored", MAX_TOUCHES,
                       static_cast<long>(w.id));
            continue;
        }
        auto* touch = new Touch();
        touch->setTouchInfo(w.id, convertWindowToDesign({w.x, w.y}), Vec2{w.x, w.y});
        // The reference from creation passes to the active list; handleEnding or the destructor
        // gives it up.
        _active.push_back({w.id, touch});
        began.push_back(touch);
    }
    if (began.empty()) return;
    EventTouch event(EventTouch::EventCode::BEGAN, std::move(began));
    EventDispatcher::getShared()->dispatchEvent(&event);
}

void View::handleTouchesMove(std::span<const WindowTouch> touches) {
    std::vector<Touch*> moved;
    for (const WindowTouch& w : touches) {
        Touch* touch = findActive(w.id);
        if (!touch) {
            logDebug("View: move of unknown touch %ld ignored", static_cast<long>(w.id));
            continue;
        }
        // The same Touch object is updated in place, so listeners can recognise it by pointer from
        // one phase to the next.
        touch->setTouchInfo(w.id, convertWindowToDesign({w.x, w.y}), Vec2{w.x, w.y});
        moved.push_back(touch);
    }
    if (moved.empty()) return;
    EventTouch event(EventTouch::EventCode::MOVED, std::move(moved));
    EventDispatcher::getShared()->dispatchEvent(&event);
}

// Shared by ends and cancels, which differ only in the event code.
void View::handleEnding(std::span<const WindowTouch> touches, bool cancelled) {
    std::vector<Touch*> ended;
    for (const WindowTouch& w : touches) {
        auto it = std::find_if(_active.begin(), _active.end(),
                               [&](const ActiveTouch& a) { return a.id == w.id; });
        if (it == _active.end()) {
            logDebug("View: end of unknown touch %ld ignored", static_cast<long>(w.id));
            continue;
        }
        Touch* touch = it->touch;
        // Removed before dispatch, so a listener that looks at the view's state no longer finds
        // this id active, and the id can begin again.
        _active.erase(it);
        touch->setTouchInfo(w.id, convertWindowToDesign({w.x, w.y}), Vec2{w.x, w.y});
        ended.push_back(touch);  // keeps the view's reference until dispatched
    }
    if (ended.empty()) return;
    // The event gets a copy of the list, because the loop after dispatch still needs it to release
    // the touches.
    EventTouch event(cancelled ? EventTouch::EventCode::CANCELLED : EventTouch::EventCode::ENDED,
                     ended);
    EventDispatcher::getShared()->dispatchEvent(&event);
    for (Touch* touch : ended) touch->release();
}

void View::handleTouchesEnd(std::span<const WindowTouch> touches) {
    handleEnding(touches, false);
}

void View::handleTouchesCancel(std::span<const WindowTouch> touches) {
    handleEnding(touches, true);
}

// Goes through window pixels and the ordinary handlers, so injected touches obey the same id
// checks and touch limit as real ones.
void View::injectTouch(EventTouch::EventCode phase, intptr_t id, const Vec2& designPoint) {
    const Vec2 pixel = convertDesignToWindow(designPoint);
    const WindowTouch touch{id, pixel.x, pixel.y};
    switch (phase) {
        case EventTouch::EventCode::BEGAN:
            handleTouchesBegin({&touch, 1});
            break;
        case EventTouch::EventCode::MOVED:
            handleTouchesMove({&touch, 1});
            break;
        case EventTouch::EventCode::ENDED:
            handleTouchesEnd({&touch, 1});
            break;
        case EventTouch::EventCode::CANCELLED:
            handleTouchesCancel({&touch, 1});
            break;
    }
}

void View::cancelAllTouches() {
    // Works from a copy because handleEnding erases from the active list. Each touch is cancelled
    // at its last window position, so its delta is zero if the viewport has not changed.
    std::vector<WindowTouch> down;
    for (const ActiveTouch& active : _active) {
        const Vec2 p = active.touch->getLocationInView();
        down.push_back({active.id, p.x, p.y});
    }
    handleEnding(down, true);
}

void View::handleKey(EventKeyboard::KeyCode code, bool pressed) {
    // The event lives on the stack, so listeners must not keep its pointer after the callback. Key
    // state is not tracked: repeated presses are each dispatched.
    EventKeyboard event(code, pressed);
    EventDispatcher::getShared()->dispatchEvent(&event);
}

}  // namespace engine
