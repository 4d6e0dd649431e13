/*
 * Draws a stencil node and then the node's own subtree, inside one beginStencil()/endStencil()
 * pair on the renderer. The stencil is retained but is not a child, so the scene lifecycle calls
 * are forwarded to it here: after the base class on the way in, before it on the way out.
 */
#include "engine/scene/ClippingNode.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

ClippingNode::~ClippingNode() {
    if (_stencil) _stencil->release();
}

ClippingNode* ClippingNode::create() {
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return createWith<ClippingNode>([&](ClippingNode* c) {
        if (!c->init()) return false;
        c->setStencil(stencil);
        return true;
    });
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil) return;
    // Retained before the old stencil is released, in case the old one holds the last reference to
    // the new.
    if (stencil) stencil->retain();
    if (_stencil) {
        // On a running node the swap itself has to send onExit() and onEnter(), as the overrides
        // below run only when this node enters or leaves.
        if (isRunning()) _stencil->onExit();
        _stencil->release();
    }
    _stencil = stencil;
    if (_stencil && isRunning()) _stencil->onEnter();
}

void ClippingNode::setAlphaThreshold(float threshold) {
    _alphaThreshold = std::clamp(threshold, 0.f, 1.f);
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (_stencil) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (_stencil) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform,
                         uint32_t parentFlags) {
    if (!isVisible()) return;
    if (!_stencil) {
        // Without a stencil nothing is inside; inverted, everything is.
        if (_inverted) Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    renderer.beginStencil(_alphaThreshold, _inverted);
    // The stencil is placed in this node's space, as a child would be. The flag is forced because
    // parentFlags do not tell whether this node itself moved.
    _stencil->visit(renderer, world, parentFlags | FLAGS_TRANSFORM_DIRTY);
    renderer.beginStencilContent();
    Node::visit(renderer, parentTransform, parentFlags);
    renderer.endStencil();
}

}  // namespace engine
