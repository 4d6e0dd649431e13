#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/math/Color.h"

namespace engine {
class Node;
class Scale9Sprite;
struct Size;
}  // namespace engine
namespace engine::ui {
class Widget;
}

// Small habits every screen shares.
namespace screenKit {

// The screens' two rounded pictures as 9-slice sprites, their corners kept by the insets the
// pictures are drawn for: the filled box ("round_box_16_40") and the outline
// ("round_edge_16_44"). Null when the sheet lacks them.
engine::Scale9Sprite* roundBox();
engine::Scale9Sprite* roundEdge();
// A full-screen dim of `colour` at `opacity` under `parent`'s other children (z-order 0).
void addScreenDim(engine::Node* parent, const engine::Size& screen, engine::Color3B colour,
                  uint8_t opacity);
// A full-screen button that swallows the touches no other child takes, at z-order `z`.
void addTouchSwallow(engine::Node* parent, const engine::Size& screen, int z);
// The button click (effect 500).
void playClick();
// Calls `action` when a touch on the widget ends on it (the only phase buttons act on).
void onRelease(engine::ui::Widget* widget, std::function<void()> action);
// The text of a localization key in the current language.
std::string text(const char* key);
// A text with one number in it: the first conversion of `format` (%d, %i, %u, %f with flags,
// width and precision) takes `value`, "%%" gives "%". A translation is data, never a printf
// format: any other conversion is left as it stands.
std::string withNumber(const std::string& format, double value);
// The same with several numbers, taken in order by the conversions.
std::string withNumbers(const std::string& format, std::initializer_list<double> values);

}  // namespace screenKit
