#pragma once

namespace engine {

// What a backend reports from its platform; the host forwards it to the view, the director and
// the application delegate. Positions are framebuffer pixels with the origin top-left.
class BackendListener {
public:
    virtual ~BackendListener() = default;
    virtual void onTouchesBegan(int id, float x, float y) = 0;
    virtual void onTouchesMoved(int id, float x, float y) = 0;
    virtual void onTouchesEnded(int id, float x, float y) = 0;
    virtual void onTouchesCancelled(int id, float x, float y) = 0;
    // Escape, Backspace and the mouse's back button: the device's Back key.
    virtual void onBackKey() = 0;
    // The left (-1) or right (+1) arrow went down or up; repeats are not reported.
    virtual void onSteerKey(int /*direction*/, bool /*pressed*/) {}
    // F3: the frame statistics on screen, on or off.
    virtual void onStatsKey() {}
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
    // The framebuffer changed size (window resized, or moved to a screen of another density).
    virtual void onResize(int framebufferWidth, int framebufferHeight) = 0;
    // The window's picture was lost (uncovered, shown again) and must be drawn anew.
    virtual void onExposed() {}
    // The window was closed: the main loop should end.
    virtual void onQuit() = 0;
};

}  // namespace engine
