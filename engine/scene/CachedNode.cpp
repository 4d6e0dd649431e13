/*
 * Shows a subtree through one cached drawing while the node is fully opaque, and draws it like an
 * ordinary node otherwise. visit() hands the cache a callback that paints the children, and falls
 * back to Node::visit() when the cache reports that it showed nothing.
 */
#include "engine/scene/CachedNode.h"

#include "engine/base/Ref.h"
#include "engine/render/DrawingCache.h"

namespace engine {

CachedNode::CachedNode() : _cache(std::make_unique<DrawingCache>()) {}

CachedNode::~CachedNode() = default;

CachedNode* CachedNode::create(const Rect& bounds) {
    return createWith<CachedNode>([&](CachedNode* n) { return n->initWithBounds(bounds); });
}

bool CachedNode::initWithBounds(const Rect& bounds) {
    if (!Node::init()) return false;
    _bounds = bounds;
    return true;
}

void CachedNode::setCacheBounds(const Rect& bounds) {
    if (bounds == _bounds) return;
    _bounds = bounds;
    invalidate();
}

void CachedNode::invalidate() {
    _cache->invalidate();
}

uint64_t CachedNode::getPaintCount() const {
    return _cache->getPaintCount();
}

void CachedNode::visit(Renderer& renderer, const AffineTransform& parentTransform,
                       uint32_t parentFlags) {
    if (!isVisible()) return;
    // Translucent layers show through each other, which one texture of them would not.
    if (getDisplayedOpacity() == 255) {
        const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
        const bool shown =
            _cache->draw(renderer, world, _bounds, [this](Renderer& r, const AffineTransform& t) {
                // Node::visit() is bypassed on this path, so the children are sorted here. The
                // dirty flag is forced because t comes from the cache and may differ from the
                // transform they were last visited with.
                sortAllChildren();
                for (Node* child : _children) child->visit(r, t, FLAGS_TRANSFORM_DIRTY);
            });
        if (shown) return;
    }
    Node::visit(renderer, parentTransform, parentFlags);
}

}  // namespace engine
