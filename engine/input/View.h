#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventTouch.h"
#include "engine/input/ResolutionPolicy.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class Touch;

// A touch as the window reports it: pixels, origin top-left.
struct WindowTouch {
    intptr_t id = 0;
    float x = 0.f;
    float y = 0.f;
};

// The window as the engine sees it: its frame size in pixels, the design resolution the game lays
// itself out in, and the mapping between the two. Window backends feed their input in here; the
// view turns it into touch and key events in design units and hands them to the director's event
// dispatcher. Backends that own a real window derive from it.
class View : public Ref {
public:
    static constexpr std::size_t MAX_TOUCHES = 10;

    static View* create(const std::string& name, const Size& frameSize);

    // The view the frame loop runs with (retained while current; null releases it). The
    // director sets it; the scene's code reads the design size here, below the director.
    static void setCurrent(View* view);
    [[nodiscard]] static View* getCurrent();
    // The current view's design size; zero without a view.
    [[nodiscard]] static Size getCurrentDesignSize();

    bool init(const std::string& name, const Size& frameSize);
    View() = default;
    ~View() override;

    [[nodiscard]] const std::string& getViewName() const { return _name; }

    // Both recompute the viewport; a non-positive size is refused with a log line.
    virtual void setFrameSize(float width, float height);
    [[nodiscard]] const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    [[nodiscard]] const Size& getDesignResolutionSize() const { return _designSize; }
    [[nodiscard]] ResolutionPolicy getResolutionPolicy() const { return _policy; }

    // Where the design area lands in the window, in pixels from the bottom-left.
    [[nodiscard]] const Rect& getViewPortRect() const { return _viewPort; }
    [[nodiscard]] float getScaleX() const { return _scaleX; }
    [[nodiscard]] float getScaleY() const { return _scaleY; }
    // With show-all the whole design area is visible.
    [[nodiscard]] Size getVisibleSize() const { return _designSize; }
    [[nodiscard]] Vec2 getVisibleOrigin() const { return Vec2::ZERO; }

    // Window pixels (origin top-left) to design units (origin bottom-left) and back.
    [[nodiscard]] Vec2 convertWindowToDesign(const Vec2& windowPixel) const;
    [[nodiscard]] Vec2 convertDesignToWindow(const Vec2& designPoint) const;

    // Window input. Unknown ids on move or end, and a began with an id already down, are ignored
    // with a log line; more than MAX_TOUCHES fingers are ignored.
    void handleTouchesBegin(std::span<const WindowTouch> touches);
    void handleTouchesMove(std::span<const WindowTouch> touches);
    void handleTouchesEnd(std::span<const WindowTouch> touches);
    void handleTouchesCancel(std::span<const WindowTouch> touches);
    void handleKey(EventKeyboard::KeyCode code, bool pressed);
    // One touch at a point in design units, sent through the window path as a finger would
    // be (scripted input and the built-in player use it).
    void injectTouch(EventTouch::EventCode phase, intptr_t id, const Vec2& designPoint);
    // Cancels every touch still down (the window lost focus, the app went to the background).
    void cancelAllTouches();
    [[nodiscard]] std::size_t getActiveTouchCount() const { return _active.size(); }

    // Window hooks for backends; the plain view has no window.
    [[nodiscard]] virtual bool isOpenGLReady() const { return true; }
    virtual void swapBuffers() {}
    virtual void pollEvents() {}
    [[nodiscard]] virtual bool windowShouldClose() const { return false; }

private:
    struct ActiveTouch {
        intptr_t id;
        Touch* touch;  // retained
    };

    void updateViewPort();
    void handleEnding(std::span<const WindowTouch> touches, bool cancelled);
    Touch* findActive(intptr_t id) const;

    std::string _name;
    Size _frameSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
    Rect _viewPort;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    std::vector<ActiveTouch> _active;
};

}  // namespace engine
