/*
 * Adds to an icon address the pixel size it is drawn at, taken from the view's horizontal scale.
 */
#include "_common/network/iconUrlForSize.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Director.h"
#include "engine/input/View.h"

int iconPixelsFor(float drawnUnits, float pixelsPerUnit) {
    constexpr int STEP = 32;
    constexpr int LARGEST = 512;
    const float pixels = std::max(0.f, drawnUnits * pixelsPerUnit);
    // 50 units at 1.5 pixels each make 75 pixels, so 96 is asked for; a width of 0 gives 32.
    const int stepped = static_cast<int>(std::ceil(pixels / STEP)) * STEP;
    return std::clamp(stepped, STEP, LARGEST);
}

std::string iconUrlForSize(const std::string& url, float drawnUnits) {
    if (url.empty()) return url;
    const engine::View* view = engine::Director::getInstance()->getOpenGLView();
    const float scale = view && view->getScaleX() > 0.f ? view->getScaleX() : 1.f;
    const char joint = url.find('?') == std::string::npos ? '?' : '&';
    return url + joint + "size=" + std::to_string(iconPixelsFor(drawnUnits, scale));
}
