/*
 * Shows one picture through two child renderers, a plain sprite and a 9-slice sprite, of which one
 * is visible at a time. Loading gives the same frame to both, so switching modes needs no reload.
 * Changes of picture, mode, insets or size end in layoutRenderer, which fits both children to the
 * widget. The widget takes the picture's size until a size is set from outside. The children are
 * made in init, which must succeed before a picture is loaded or insets are set.
 */
#include "engine/ui/ImageView.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

namespace engine::ui {

ImageView* ImageView::create() {
    return createWith<ImageView>();
}

ImageView* ImageView::create(const std::string& imageFileName, TextureResType type) {
    return createWith<ImageView>(
        [&](ImageView* v) { return v->init() && v->loadTexture(imageFileName, type); });
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    _sprite = Sprite::create();
    _scale9 = createWith<Scale9Sprite>();
    if (!_sprite || !_scale9) return false;
    _scale9->setVisible(false);
    // The negative order draws both renderers behind children added at order 0 or above.
    addChild(_sprite, -1);
    addChild(_scale9, -1);
    return true;
}

bool ImageView::loadTexture(const std::string& fileName, TextureResType type) {
    SpriteFrame* frame = nullptr;
    if (type == TextureResType::PLIST) {
        frame = SpriteFrameCache::getInstance().getSpriteFrameByName(fileName);
    } else if (Texture2D* t = TextureCache::getInstance().addImage(fileName)) {
        frame = SpriteFrame::createWithTexture(t, {{0.f, 0.f}, t->getContentSize()});
    }
    // Checked before anything is changed, so a failed load leaves picture, size and layout as they
    // were.
    if (!frame) {
        logError("image view: picture %s not found; keeping the old one", fileName.c_str());
        return false;
    }
    _sprite->setSpriteFrame(frame);
    _scale9->setSpriteFrame(frame);
    _scale9->setCapInsets(_capInsets);
    // Calls the base version on purpose: the override would set _sizeSet, and later pictures could
    // no longer resize the widget.
    if (!_sizeSet) Widget::setContentSize(frame->getOriginalSize());
    layoutRenderer();
    return true;
}

void ImageView::setScale9Enabled(bool enabled) {
    if (enabled == _scale9Enabled) return;
    _scale9Enabled = enabled;
    layoutRenderer();
}

void ImageView::setCapInsets(const Rect& capInsets) {
    _capInsets = capInsets;
    _scale9->setCapInsets(capInsets);
    layoutRenderer();
}

void ImageView::setContentSize(const Size& size) {
    _sizeSet = true;
    Widget::setContentSize(size);
    layoutRenderer();
}

Node* ImageView::getVirtualRenderer() const {
    return _scale9Enabled ? static_cast<Node*>(_scale9) : static_cast<Node*>(_sprite);
}

void ImageView::layoutRenderer() {
    // setContentSize can get here before init has made the children.
    if (!_sprite || !_scale9) return;
    const Size& size = getContentSize();
    const Vec2 mid{size.width / 2, size.height / 2};
    _sprite->setVisible(!_scale9Enabled);
    _scale9->setVisible(_scale9Enabled);
    _scale9->setContentSize(size);
    _scale9->setPosition(mid);
    _sprite->setPosition(mid);
    const Size own = _sprite->getContentSize();
    // A sprite without a size would mean dividing by zero. A 50x20 picture in a 100x60 widget is
    // scaled by 2 and 3, so proportions are not kept.
    if (own.width > 0.f && own.height > 0.f) {
        _sprite->setScale(size.width / own.width, size.height / own.height);
    }
}

}  // namespace engine::ui
