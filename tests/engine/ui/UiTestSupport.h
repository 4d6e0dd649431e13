/*
 * Turns presses, drags and releases into the window touches that the engine's view takes in. The
 * short helpers pass a phase number to one shared method, which flips y and calls the matching
 * handler with a single touch. A gesture must keep the same id from press to release.
 */
#pragma once

#include "engine/input/View.h"
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {

// Touches in design units (origin bottom-left) fed through the view, so the whole input path
// runs: view, dispatcher, listeners.
class UiTest : public EngineTest {
protected:
    void touch(int phase, float x, float y, intptr_t id = 1) {
        // Window touches count y from the top of a screen 1136 high: y 300 here becomes 836 there.
        const engine::WindowTouch t{id, x, 1136.f - y};
        engine::View* view = director->getOpenGLView();
        switch (phase) {
            case 0:
                view->handleTouchesBegin({&t, 1});
                break;
            case 1:
                view->handleTouchesMove({&t, 1});
                break;
            case 2:
                view->handleTouchesEnd({&t, 1});
                break;
            default:
                view->handleTouchesCancel({&t, 1});
                break;
        }
    }
    void down(float x, float y, intptr_t id = 1) { touch(0, x, y, id); }
    void move(float x, float y, intptr_t id = 1) { touch(1, x, y, id); }
    void up(float x, float y, intptr_t id = 1) { touch(2, x, y, id); }
    void cancel(float x, float y, intptr_t id = 1) { touch(3, x, y, id); }
};

}  // namespace enginetest
