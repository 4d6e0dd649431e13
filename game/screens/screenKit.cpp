/*
 * Builds pieces that screens put together (rounded boxes, a dim, a touch swallow, a click) and
 * turns localization keys into finished text. The result of text can be handed on as the format of
 * withNumber, which is withNumbers with a single value. No state is kept between calls here.
 * Created nodes are either returned to the caller or added to the given parent, which must not be
 * null.
 */
#include "game/screens/screenKit.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "_common/LocalizeManager.h"
#include "_common/SoundManager.h"
#include "_common/ui/spriteButton.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "game/flow/registerGameSounds.h"
#include "game/screens/screenLayers.h"

namespace screenKit {

engine::Scale9Sprite* roundBox() {
    return engine::Scale9Sprite::createWithSpriteFrameName("round_box_16_40",
                                                           engine::Rect{19, 19, 2, 2});
}

engine::Scale9Sprite* roundEdge() {
    auto* edge = engine::Scale9Sprite::createWithSpriteFrameName("round_edge_16_44",
                                                                 engine::Rect{21, 21, 2, 2});
    if (edge) edge->setCentreDrawn(false);  // an outline: the centre is clear
    return edge;
}

void addScreenDim(engine::Node* parent, const engine::Size& screen, engine::Color3B colour,
                  uint8_t opacity) {
    auto* dim = engine::ui::Layout::create();
    if (!dim) return;
    dim->setContentSize(screen);
    // Anchored at its lower left corner, the dim spreads up and right from the parent's origin, so
    // it covers the screen only if that origin is the screen's lower left corner.
    dim->setAnchorPoint({0.f, 0.f});
    dim->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    dim->setBackGroundColor(colour);
    dim->setBackGroundColorOpacity(opacity);
    parent->addChild(dim, screenLayers::DIM);
}

void addTouchSwallow(engine::Node* parent, const engine::Size& screen, int z) {
    auto* swallow = spriteButton::create(screen);
    if (!swallow) return;
    swallow->setAnchorPoint({0.f, 0.f});
    swallow->setPosition(0.f, 0.f);
    parent->addChild(swallow, z);
}

void playClick() {
    SoundManager::getInstance()->playEffect(SoundManager::NORMAL, SFX_CLICK, false, 1.0f);
}

void onRelease(engine::ui::Widget* widget, std::function<void()> action) {
    // Without a widget the action is simply dropped; an empty action is accepted and does nothing.
    if (!widget) return;
    widget->addTouchEventListener(
        [action = std::move(action)](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED && action) action();
        });
}

std::string text(const char* key) {
    const char* found = LocalizeManager::getInstance()->getString(key);
    // A missing translation shows as its own key, so the key itself must not be null.
    return found ? found : key;
}

std::string withNumber(const std::string& format, double value) {
    return withNumbers(format, {value});
}

// Walks the format once, copying plain characters and putting the next number in place of each
// accepted conversion: "%d of %.1f" with {3, 2.5} gives "3 of 2.5".
std::string withNumbers(const std::string& format, std::initializer_list<double> values) {
    std::string out;
    auto next = values.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // j runs over flags, width and precision up to the letter that names the kind: for
        // "%05.1f" it stops at the f, and conversion becomes "%05.1".
        std::size_t j = i + 1;
        while (j < format.size() &&
               std::string_view("-+ 0#").find(format[j]) != std::string_view::npos)
            ++j;
        while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) ++j;
        if (j < format.size() && format[j] == '.') {
            ++j;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) ++j;
        }
        // A format that ends inside a conversion gets a zero kind, which the check below turns
        // down.
        const char kind = j < format.size() ? format[j] : '\0';
        const std::string conversion = format.substr(i, j - i);
        // Numbers run out, odd kinds and outsized widths: the text stays as it is.
        if (next == values.end() || conversion.size() > 8 ||
            (kind != 'd' && kind != 'i' && kind != 'u' && kind != 'f')) {
            // Only the percent sign is copied here and the loop copies the rest as plain text, so
            // "%s" comes out whole and uses up no number.
            out += format[i];
            continue;
        }
        // The whole-number kinds round rather than cut, so 2.5 under %d prints 3.
        const double value = *next++;
        char buffer[64];
        // The conversion was checked above: flags, width and precision only, then our own type.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        if (kind == 'f')
            std::snprintf(buffer, sizeof buffer, (conversion + "f").c_str(), value);
        else
            std::snprintf(buffer, sizeof buffer, (conversion + "lld").c_str(),
                          static_cast<long long>(std::llround(value)));
#pragma GCC diagnostic pop
        out += buffer;
        // i now rests on the kind letter, and the loop's own step moves past it.
        i = j;
    }
    return out;
}

}  // namespace screenKit
