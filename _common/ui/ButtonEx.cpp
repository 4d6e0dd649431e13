/*
 * Keeps three child pictures, one per button state, and switches between them by visibility, so a
 * state change loads no picture. Button's press-state callbacks lead to show(), which records the
 * state and gives each picture its shader or, for 9-slice pictures, its tint. Beside this runs a
 * one-shot timer: a touch starts it, and a lift, a cancel, a move too far or disabling the button
 * stops it. If it runs out, the highlight is dropped before the owner's callback runs.
 */
#include "_common/ui/ButtonEx.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/ShaderSources.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kLongTouchKey = "sechdule_key_long_event";
constexpr float kLongTouchDelay = 1.f;
constexpr float kLongTouchSlop = 10.f;
constexpr int kRendererZ = -1;
constexpr int kTitleZ = 1;

const char* const kPressedFrag = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(c.rgb * 0.5, c.a);
}
)";

// Grey is the plain mean of the channels: (0.9, 0.6, 0.3) at alpha 1 becomes 0.6 in all three at
// alpha 0.5.
const char* const kDisabledFrag = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    float grey = (c.r + c.g + c.b) / 3.0;
    gl_FragColor = vec4(grey, grey, grey, c.a * 0.5);
}
)";

engine::Node* makeRenderer(const std::string& file, bool scale9) {
    if (scale9) return engine::Scale9Sprite::create(file);
    return engine::Sprite::create(file);
}

}  // namespace

ButtonEx* ButtonEx::create(const std::string& normal, const std::string& pressed,
                           const std::string& disabled, bool scale9) {
    return engine::createWith<ButtonEx>(
        [&](ButtonEx* b) { return b->initWithTextures(normal, pressed, disabled, scale9); });
}

bool ButtonEx::initWithTextures(const std::string& normal, const std::string& pressed,
                                const std::string& disabled, bool scale9) {
    if (!Button::init()) return false;
    // Stored before setContentSize() and show() below, which both branch on it.
    _scale9 = scale9;
    setScale9Enabled(scale9);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    const std::string files[3] = {normal, pressed.empty() ? normal : pressed,
                                  disabled.empty() ? normal : disabled};
    for (int i = 0; i < 3; ++i) {
        engine::Node* r = makeRenderer(files[i], scale9);
        if (!r && i > 0) {
            engine::logError("ButtonEx: %s cannot be loaded; the normal picture is used instead",
                             files[i].c_str());
            r = makeRenderer(normal, scale9);
        }
        if (!r) {
            engine::logError("ButtonEx: %s cannot be loaded", files[i].c_str());
            return false;
        }
        _renderers[i] = r;
        addChild(r, kRendererZ);
    }
    // The normal picture sets the button's size. This comes after the loop because
    // setContentSize() also centres the pictures, and stretches them when they are 9-slice.
    setContentSize(_renderers[0]->getContentSize());
    show(State::Normal);
    return true;
}

engine::GLProgram* ButtonEx::stateProgram(State state) {
    static const char* const names[3] = {"ButtonEx::Normal", "ButtonEx::Pressed",
                                         "ButtonEx::Disabled"};
    static const char* const frags[3] = {engine::ShaderSources::positionTextureColorFrag,
                                         kPressedFrag, kDisabledFrag};
    // The state's number picks both the name and the source, so the two arrays must keep the
    // enum's order.
    const int i = static_cast<int>(state);
    engine::GLProgramCache& cache = engine::GLProgramCache::getInstance();
    if (engine::GLProgram* p = cache.getGLProgram(names[i])) return p;
    engine::GLProgram* p = engine::GLProgram::createWithByteArrays(
        engine::ShaderSources::positionTextureColorVert, frags[i]);
    // A failed build is not cached, so the next request tries, and logs, again.
    if (!p) {
        engine::logError("ButtonEx: the %s program does not build", names[i]);
        return nullptr;
    }
    cache.addGLProgram(p, names[i]);
    return p;
}

bool ButtonEx::hitTest(const engine::Vec2& worldPoint) const {
    const engine::Vec2 p = convertToNodeSpace(worldPoint);
    const engine::Size& s = getContentSize();
    // The test runs in the button's own units, so the margin scales with the button. A 100 by 40
    // button with margin 10 accepts x from -10 to 110 and y from -10 to 50.
    const float m = _hitTestMargin;
    return engine::Rect{-m, -m, s.width + 2.f * m, s.height + 2.f * m}.containsPoint(p);
}

bool ButtonEx::setTitleImage(const std::string& file) {
    // The old title goes before the new one is loaded, and the pointer is cleared with it, since
    // removal may free the sprite.
    if (_titleImage) {
        _titleImage->removeFromParent();
        _titleImage = nullptr;
    }
    if (file.empty()) return true;
    _titleImage = engine::Sprite::create(file);
    if (!_titleImage) {
        engine::logError("ButtonEx: title picture %s cannot be loaded", file.c_str());
        return false;
    }
    const engine::Size& s = getContentSize();
    _titleImage->setPosition(s.width * 0.5f, s.height * 0.5f);
    addChild(_titleImage, kTitleZ);
    return true;
}

void ButtonEx::setContentSize(const engine::Size& size) {
    Button::setContentSize(size);
    const engine::Vec2 centre{size.width * 0.5f, size.height * 0.5f};
    for (engine::Node* r : _renderers) {
        // The pictures do not exist yet if a size is set before initWithTextures() has made them.
        if (!r) continue;
        if (_scale9) r->setContentSize(size);
        r->setPosition(centre);
    }
    if (_titleImage) _titleImage->setPosition(centre);
}

void ButtonEx::show(State state) {
    _state = state;
    for (int i = 0; i < 3; ++i) {
        engine::Node* r = _renderers[i];
        if (!r) continue;
        r->setVisible(i == static_cast<int>(state));
        if (_scale9) {
            // A 9-slice sprite takes no shader, so its disabled look is a grey tint.
            engine::Color3B tint = engine::Color3B::WHITE;
            if (state == State::Disabled && i == static_cast<int>(State::Normal))
                tint = {180, 180, 180};
            if (state == State::Disabled && i == static_cast<int>(State::Disabled))
                tint = {150, 150, 150};
            r->setColor(tint);
        } else {
            // The cast holds because makeRenderer() chose the type by the same flag. The program
            // follows the picture's index, not the current state.
            static_cast<engine::Sprite*>(r)->setGLProgram(stateProgram(static_cast<State>(i)));
        }
    }
}

void ButtonEx::onPressStateChangedToNormal() {
    show(State::Normal);
}

void ButtonEx::onPressStateChangedToPressed() {
    show(State::Pressed);
}

void ButtonEx::onPressStateChangedToDisabled() {
    // A button disabled in mid-hold must not report a long touch afterwards.
    stopLongTouch();
    show(State::Disabled);
}

bool ButtonEx::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!Button::onTouchBegan(touch, event)) return false;
    // Cleared for each accepted touch, or one reported hold would spoil the taps after it.
    _longTouchFired = false;
    scheduleOnce([this](float) { fireLongTouch(); }, kLongTouchDelay, kLongTouchKey);
    return true;
}

void ButtonEx::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    Button::onTouchMoved(touch, event);
    // Once the hold has been reported, this touch can no longer become a tap.
    if (_longTouchFired) setHighlighted(false);
    // A finger moved by (6, 8) is exactly 10 away and still counts as held; (8, 8) is about 11.3
    // and ends the wait. Moving back does not restart it, as only onTouchBegan() starts the timer.
    if (getTouchMovePosition().distance(getTouchBeganPosition()) > kLongTouchSlop) stopLongTouch();
}

void ButtonEx::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    stopLongTouch();
    Button::onTouchEnded(touch, event);
}

void ButtonEx::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    stopLongTouch();
    Button::onTouchCancelled(touch, event);
}

void ButtonEx::stopLongTouch() {
    unschedule(kLongTouchKey);
}

void ButtonEx::fireLongTouch() {
    // The flag and the dropped highlight come before the callback check, so a full hold gives up
    // the tap even when no callback is set.
    _longTouchFired = true;
    setHighlighted(false);
    if (!_longTouch) return;
    // The callback may remove the button.
    retain();
    _longTouch(this);
    release();
}
