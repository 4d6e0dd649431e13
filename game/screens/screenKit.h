#pragma once

#include <functional>
#include <string>

namespace engine::ui {
class Widget;
}

// Small habits every screen shares.
namespace screenKit {

// The button click (effect 500).
void playClick();
// Calls `action` when a touch on the widget ends on it (the only phase buttons act on).
void onRelease(engine::ui::Widget* widget, std::function<void()> action);
// The text of a localization key in the current language.
std::string text(const char* key);

}  // namespace screenKit
