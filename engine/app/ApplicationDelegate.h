#pragma once

namespace engine {

// What the engine tells the game about the application's life.
class ApplicationDelegate {
public:
    ApplicationDelegate() = default;
    ApplicationDelegate(const ApplicationDelegate&) = delete;
    ApplicationDelegate& operator=(const ApplicationDelegate&) = delete;
    virtual ~ApplicationDelegate() = default;

    // The window and the director are ready: set up and run the first scene. False aborts.
    virtual bool applicationDidFinishLaunching() = 0;
    // The app lost the foreground: stop animation, pause sound, write what must survive.
    virtual void applicationDidEnterBackground() = 0;
    // The app is coming back.
    virtual void applicationWillEnterForeground() = 0;
    // Before the window exists: a chance to ask for context attributes.
    virtual void initGLContextAttrs() {}
};

}  // namespace engine
