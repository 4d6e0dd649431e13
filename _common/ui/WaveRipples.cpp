/*
 * Each running update makes two render passes. The first draws the _current height field through
 * the field program into _previous and swaps the two pointers; the second draws the source sprite
 * through the ripple program, which reads the new _current, into the output texture that _output
 * displays. Touches and fireWaveAt only leave an origin and a request flag behind, and the next
 * running update uses them up. The source sprite is borrowed for its pass, so its program,
 * position and anchor are put back afterwards.
 */
#include "_common/ui/WaveRipples.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "_common/ui/ShaderEffectSources.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/Touch.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

WaveRipples* WaveRipples::createWithSprite(engine::Sprite* sprite) {
    return engine::createWith<WaveRipples>(
        [&](WaveRipples* w) { return w->initWithSprite(sprite); });
}

WaveRipples::~WaveRipples() {
    // The touch callbacks capture this, so the listener has to go before the object does.
    enableTouchWave(false);
    if (_source) _source->release();
    if (_fieldProgram) _fieldProgram->release();
    if (_rippleProgram) _rippleProgram->release();
}

bool WaveRipples::initWithSprite(engine::Sprite* sprite) {
    if (!Node::init()) return false;
    // A width of at least 2 makes the field at least 1 wide, so the divisions by w below cannot be
    // by zero.
    if (!sprite || sprite->getContentSize().width < 2.f || sprite->getContentSize().height < 1.f) {
        engine::logError("wave ripples: need a sprite at least 2 units wide");
        return false;
    }
    _source = sprite;
    // The source is not added as a child, so this reference is what keeps it alive for
    // applyRipples.
    _source->retain();
    _sourceSize = sprite->getContentSize();
    // A 1080x1920 sprite gives w = min(540, 320) = 320, h = floor(320 / 0.5625) = 568 and _ratio =
    // 3.375. The lower bound on h matters for very flat sprites: 640x1 would otherwise get a
    // height of floor(0.5) = 0.
    const float w = std::min(std::floor(_sourceSize.width * 0.5f), 320.f);
    const float h = std::max(1.f, std::floor(w / (_sourceSize.width / _sourceSize.height)));
    _fieldSize = {w, h};
    _ratio = _sourceSize.width / w;

    _current = engine::RenderTexture::create(static_cast<int>(w), static_cast<int>(h));
    _previous = engine::RenderTexture::create(static_cast<int>(w), static_cast<int>(h));
    _outputTexture = engine::RenderTexture::create(static_cast<int>(_sourceSize.width),
                                                   static_cast<int>(_sourceSize.height));
    if (!_current || !_previous || !_outputTexture) return false;
    for (engine::RenderTexture* rt : {_current, _previous, _outputTexture}) {
        // These are drawn into explicitly during update, so they stay hidden as nodes; only
        // _output is ever shown.
        rt->setVisible(false);
        addChild(rt);
    }
    _fieldProgram = engine::GLProgram::createWithByteArrays(
        ShaderEffectSources::vertex(), ShaderEffectSources::heightFieldFragment);
    _rippleProgram = engine::GLProgram::createWithByteArrays(ShaderEffectSources::rippleVertex,
                                                             ShaderEffectSources::rippleFragment);
    if (!_fieldProgram || !_rippleProgram) return false;
    _fieldProgram->retain();
    _rippleProgram->retain();

    engine::Texture2D* out = _outputTexture->getTexture();
    _output = engine::Sprite::createWithTexture(out);
    if (!_output) return false;
    _output->setFlippedY(true);
    _output->setVisible(false);
    addChild(_output, 1);
    setContentSize(_sourceSize);
    _output->setPosition(_sourceSize.width / 2, _sourceSize.height / 2);
    return true;
}

void WaveRipples::fireWaveAt(const engine::Vec2& point) {
    // Converts sprite units to field units: with a _ratio of 3.375, x = 108 becomes 32. A second
    // call before the next running update replaces the first, and a request made while stopped
    // waits until running resumes.
    _origin = point / _ratio;
    _request = true;
}

void WaveRipples::enableTouchWave(bool enabled) {
    engine::EventDispatcher* dispatcher = engine::EventDispatcher::getShared();
    if (enabled) {
        // Enabling twice keeps the one listener, so the single retain below is matched by the
        // single release on disabling.
        if (_touchListener) return;
        _touchListener = engine::EventListenerTouchAllAtOnce::create();
        _touchListener->retain();
        auto onTouches = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
            const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
            for (engine::Touch* t : touches) {
                // View coordinates run downward from the top of the window.
                const engine::Vec2 v = t->getLocationInView();
                // The added difference is the part of the sprite above the view when their bottom
                // edges line up. For a 1920 high sprite in a 1280 high view, a touch at v.y = 35
                // gives (640 + 35) / 3.375 = 200. Each touch overwrites the same origin, so the
                // last one handled before the update counts.
                _origin = {v.x / _ratio, (_sourceSize.height - visibleHeight + v.y) / _ratio};
                _request = true;
            }
        };
        _touchListener->onTouchesBegan = onTouches;
        _touchListener->onTouchesMoved = onTouches;
        if (dispatcher) dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    } else if (_touchListener) {
        if (dispatcher) dispatcher->removeEventListener(_touchListener);
        _touchListener->release();
        _touchListener = nullptr;
    }
}

// Stopping leaves the height fields as they are, so a later start continues from the same water.
void WaveRipples::setRunning(bool running) {
    _running = running;
    if (_output) _output->setVisible(running);
}

void WaveRipples::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void WaveRipples::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void WaveRipples::update(float dt) {
    if (!_running) return;
    _clock += dt;
    // One subtraction is enough while dt stays within 10 seconds: 9.99 + 0.02 wraps to about 0.01.
    if (_clock > 10.f) _clock -= 10.f;
    // The order matters: the step's swap makes _current the new field that applyRipples reads, and
    // clearing the request last limits a ripple's trigger to one step.
    stepHeightField();
    applyRipples();
    _request = false;
}

void WaveRipples::stepHeightField() {
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    if (!renderer) return;
    engine::Sprite* field = _current->getSprite();
    _fieldProgram->setUniformTexture("HeightFieldB", _previous->getTexture(), 1);
    _fieldProgram->setUniformFloat("CauseRippleFlag", _request ? 1.f : 0.f);
    _fieldProgram->setUniformVec2("RippleOrigin", _origin.x, _origin.y);
    // The size of one field texel in texture coordinates, for example 1/320 across.
    _fieldProgram->setUniformVec2("argScale", 1.f / _fieldSize.width, 1.f / _fieldSize.height);
    engine::GLProgram* old = field->getGLProgram();
    // Replacing the program may drop the sprite's reference to the old one, so it is held here
    // until it has been put back.
    if (old) old->retain();
    field->setGLProgram(_fieldProgram);
    field->setPosition(_fieldSize.width / 2, _fieldSize.height / 2);
    // Without blending, the computed heights replace what the target held instead of being mixed
    // with it.
    field->setBlendFunc(engine::BlendFunc::DISABLE);
    _previous->begin();
    field->visit(*renderer, engine::AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
    _previous->end();
    field->setGLProgram(old);
    if (old) old->release();
    // Only the pointers change places; both textures remain children, and _current is now the
    // field just drawn.
    std::swap(_current, _previous);
}

void WaveRipples::applyRipples() {
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    if (!renderer) return;
    _rippleProgram->setUniformFloat("waveSinPower", _strength);
    _rippleProgram->setUniformFloat("waveSin", _clock * 10.f);
    _rippleProgram->setUniformVec2("waveTextureSize", _sourceSize.width, _sourceSize.height);
    _rippleProgram->setUniformTexture("HeightField", _current->getTexture(), 1);
    _rippleProgram->setUniformVec2("argScale", 1.f / _sourceSize.width, 1.f / _sourceSize.height);
    engine::GLProgram* old = _source->getGLProgram();
    if (old) old->retain();
    _source->setGLProgram(_rippleProgram);
    const engine::Vec2 oldPos = _source->getPosition();
    const engine::Vec2 oldAnchor = _source->getAnchorPoint();
    // Centring the sprite in the output makes the picture fill the texture wherever the sprite
    // sits in its own parent. Both values are restored after the pass.
    _source->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    _source->setPosition(_sourceSize.width / 2, _sourceSize.height / 2);
    _outputTexture->beginWithClear(0.f, 0.f, 0.f, 1.f);
    _source->visit(*renderer, engine::AffineTransform::IDENTITY, FLAGS_TRANSFORM_DIRTY);
    _outputTexture->end();
    _source->setPosition(oldPos);
    _source->setAnchorPoint(oldAnchor);
    _source->setGLProgram(old);
    if (old) old->release();
}
