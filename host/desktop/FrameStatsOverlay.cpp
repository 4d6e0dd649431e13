/*
 * Draws the figures as a label on a dark strip placed in the director's overlay slot. addFrame
 * collects totals whether or not the strip is shown, and refreshes the label once enough time has
 * passed.
 */
#include "host/desktop/FrameStatsOverlay.h"

#include <cstdio>

#include "engine/app/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"

using namespace engine;

FrameStatsOverlay::~FrameStatsOverlay() {
    setShown(false);
}

std::string FrameStatsOverlay::textFor(double framesPerSecond, double frameMs) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f fps  %.2f ms", framesPerSecond, frameMs);
    return text;
}

void FrameStatsOverlay::setShown(bool shown) {
    Director* director = Director::getInstance();
    if (shown == isShown()) return;
    if (!shown) {
        // The slot is cleared only if it still holds this strip, so an overlay set by other code
        // stays.
        if (director->getOverlay() == _node) director->setOverlay(nullptr);
        _node->release();
        _node = nullptr;
        _label = nullptr;
        return;
    }
    const Size win = director->getWinSize();
    auto* back = LayerColor::create({0, 0, 0, 160}, 260.f, 44.f);
    _label = Label::createWithSystemFont(textFor(0.0, 0.0), "HelveticaNeue", 26.f);
    if (!back || !_label) return;
    back->setPosition(0.f, win.height - 44.f);
    _label->setAnchorPoint({0.f, 0.5f});
    _label->setPosition(10.f, 22.f);
    _label->setColor({255, 255, 255});
    back->addChild(_label);
    back->retain();
    _node = back;
    director->setOverlay(_node);
}

void FrameStatsOverlay::addFrame(double frameMs, double sinceLastMs) {
    _workMs += frameMs;
    _spanMs += sinceLastMs;
    ++_frames;
    if (_spanMs < 500.0) return;
    // 30 frames spanning 500 ms with 120 ms of work show 60 fps and 4.00 ms. The totals then
    // restart from zero.
    if (_label) _label->setString(textFor(1000.0 * _frames / _spanMs, _workMs / _frames));
    _workMs = _spanMs = 0.0;
    _frames = 0;
}
