/*
 * Carries one key change from the view to the keyboard listeners. The base class is tagged with
 * the keyboard type, and the key and direction are fixed at construction, since there are no
 * setters.
 */
#pragma once

#include "engine/input/Event.h"

namespace engine {

// A key going down or up. BACK is the phone's back key (the desktop maps Escape to it).
class EventKeyboard : public Event {
public:
    // Values follow position, starting from KEY_NONE at 0, so inserting a key shifts every later
    // one. Digits, letters and function keys each form an unbroken ascending run: KEY_0 plus 7 is
    // KEY_7.
    enum class KeyCode {
        KEY_NONE,
        KEY_BACK,
        KEY_MENU,
        KEY_ESCAPE,
        KEY_ENTER,
        KEY_SPACE,
        KEY_BACKSPACE,
        KEY_TAB,
        KEY_LEFT_ARROW,
        KEY_RIGHT_ARROW,
        KEY_UP_ARROW,
        KEY_DOWN_ARROW,
        KEY_0,
        KEY_1,
        KEY_2,
        KEY_3,
        KEY_4,
        KEY_5,
        KEY_6,
        KEY_7,
        KEY_8,
        KEY_9,
        KEY_A,
        KEY_B,
        KEY_C,
        KEY_D,
        KEY_E,
        KEY_F,
        KEY_G,
        KEY_H,
        KEY_I,
        KEY_J,
        KEY_K,
        KEY_L,
        KEY_M,
        KEY_N,
        KEY_O,
        KEY_P,
        KEY_Q,
        KEY_R,
        KEY_S,
        KEY_T,
        KEY_U,
        KEY_V,
        KEY_W,
        KEY_X,
        KEY_Y,
        KEY_Z,
        KEY_F1,
        KEY_F2,
        KEY_F3,
        KEY_F4,
        KEY_F5,
        KEY_F6,
        KEY_F7,
        KEY_F8,
        KEY_F9,
        KEY_F10,
        KEY_F11,
        KEY_F12,
    };

    // Pressed is true for a key going down and false for one coming up.
    EventKeyboard(KeyCode code, bool pressed)
        : Event(Type::KEYBOARD), _code(code), _pressed(pressed) {}

    [[nodiscard]] KeyCode getKeyCode() const { return _code; }
    [[nodiscard]] bool isPressed() const { return _pressed; }

private:
    KeyCode _code;
    bool _pressed;
};

}  // namespace engine
