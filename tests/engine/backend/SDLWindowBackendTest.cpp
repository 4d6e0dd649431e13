/*
 * Feeds made-up SDL events into a window backend and checks what its listener hears. The helpers
 * build mouse, key and window events and push them into SDL's queue; one pollEvents() call then
 * drains the queue and turns them into touches, back presses and lifecycle calls. A recording
 * listener keeps these as text in order of arrival, so the whole sequence is compared at once.
 */
#include "engine/backend/SDLWindowBackend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/BackendListener.h"
#include "engine/backend/EGLHeadlessBackend.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

class RecordingListener : public BackendListener {
public:
    void onTouchesBegan(int id, float x, float y) override { add("began", id, x, y); }
    void onTouchesMoved(int id, float x, float y) override { add("moved", id, x, y); }
    void onTouchesEnded(int id, float x, float y) override { add("ended", id, x, y); }
    void onTouchesCancelled(int id, float x, float y) override { add("cancelled", id, x, y); }
    void onBackKey() override { events.push_back("back"); }
    void onEnterBackground() override { events.push_back("background"); }
    void onEnterForeground() override { events.push_back("foreground"); }
    void onResize(int, int) override { events.push_back("resize"); }
    void onQuit() override { events.push_back("quit"); }

    // Coordinates are cut to whole numbers so that the texts compare exactly. Ids are kept apart,
    // which leaves the expected texts independent of the number the backend picks.
    void add(const char* what, int id, float x, float y) {
        touchIds.push_back(id);
        events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(x)) + "," +
                         std::to_string(static_cast<int>(y)));
    }
    std::vector<std::string> events;
    std::vector<int> touchIds;
};

void push(SDL_Event e) {
    // SDL copies the event into its queue, so a temporary is enough.
    SDL_PushEvent(&e);
}

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        // SDL marks mouse events made up from touches with a special id here; 0 stands for an
        // ordinary mouse.
        e.motion.which = 0;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
    }
    return e;
}

SDL_Event key(SDL_Keycode code) {
    SDL_Event e{};
    // Only the release is sent, so the back call has to come from key up and not from key down.
    e.type = SDL_KEYUP;
    e.key.keysym.sym = code;
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// The platform events a player makes, as the engine should hear them. Runs on SDL's offscreen
// video driver, so no display is needed.
TEST(SDLWindowBackend, MouseKeysAndFocusBecomeTouchesBackAndLifecycle) {
    // Our own EGL display stays initialised, so the GL driver stays loaded when SDL shuts its
    // display down; drivers unloaded that way leave their allocations behind.
    EGLHeadlessBackend::create(4, 4).reset();
    // SDL chooses its video driver when video starts, so the hint must be in place before the
    // backend is created.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    auto backend = SDLWindowBackend::create("test", 90, 160);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
    if (!backend) GTEST_SKIP() << "SDL's offscreen driver cannot make a GL context here";
    EXPECT_GT(backend->getFramebufferSize().width, 0.f);
    EXPECT_TRUE(backend->getRenderer().hasPixels());
    // Polling without a listener drops these events, which would otherwise appear at the front of
    // the recorded list.
    backend->pollEvents(nullptr);  // whatever the window announced on opening

    push(mouse(SDL_MOUSEMOTION, 5, 5));  // no button held: not a touch
    push(mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    push(mouse(SDL_MOUSEMOTION, 30, 40));
    push(mouse(SDL_MOUSEBUTTONUP, 30, 40));
    push(key(SDLK_ESCAPE));
    push(key(SDLK_BACKSPACE));
    push(key(SDLK_a));
    push(window(SDL_WINDOWEVENT_FOCUS_LOST));
    push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    push(window(SDL_WINDOWEVENT_CLOSE));
    RecordingListener listener;
    backend->pollEvents(&listener);
    // Ten events go in and eight come out: the motion without a button and the "a" key leave no
    // trace, while Escape and Backspace both count as back.
    const std::vector<std::string> expected = {"began 10,20", "moved 30,40", "ended 30,40", "back",
                                               "back",        "background",  "foreground",  "quit"};
    EXPECT_EQ(listener.events, expected);
    ASSERT_EQ(listener.touchIds.size(), 3u);
    // Press and release must share one id, or the engine could not match the end of a touch to its
    // beginning.
    EXPECT_EQ(listener.touchIds[0], listener.touchIds[2]);
}

}  // namespace
}  // namespace engine
