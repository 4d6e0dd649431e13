#pragma once

#include <cstdint>

#include "engine/app/ApplicationDelegate.h"

namespace engine {

// The game's application derives from this; the host creates it and drives it: launch(), then
// runFrame() until it returns false, with enterBackground()/enterForeground() as the platform
// reports them. One instance at a time.
class Application : public ApplicationDelegate {
public:
    // The live instance, or null.
    static Application* getInstance();

    Application();
    ~Application() override;

    // Calls applicationDidFinishLaunching() once; false when it fails or ran before.
    bool launch();
    // One director frame; false once the director has ended.
    bool runFrame();
    // Launches, then runs frames until the director ends or maxFrames have run (0: no limit).
    // Returns 0 on a normal end, 1 when launching failed.
    int run(uint64_t maxFrames = 0);

    void enterBackground();
    void enterForeground();
    [[nodiscard]] bool isInBackground() const { return _inBackground; }
    [[nodiscard]] bool isLaunched() const { return _launched; }

private:
    bool _launched = false;
    bool _inBackground = false;
};

}  // namespace engine
