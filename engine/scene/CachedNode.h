#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawingCache;

// A node whose children are drawn once into a texture and then shown as one quad: for a stack
// of layers that seldom changes, which would otherwise fill the same pixels several times every
// frame. Whoever changes what is inside calls invalidate(); the drawing is also made anew when
// its scale on the screen changes, after a context loss, and when it comes to rest at another
// fraction of a pixel. The children stay within the bounds, blend as straight alpha and do not
// clip. While the node is translucent, or where a texture cannot show it exactly, the children
// are drawn as usual.
class CachedNode : public Node {
public:
    CachedNode();
    ~CachedNode() override;

    // `bounds`: the node-space box the children draw in.
    static CachedNode* create(const Rect& bounds);
    bool initWithBounds(const Rect& bounds);

    void setCacheBounds(const Rect& bounds);
    [[nodiscard]] const Rect& getCacheBounds() const { return _bounds; }
    // What the children show changed.
    void invalidate();
    // Times the children were drawn into the texture.
    [[nodiscard]] uint64_t getPaintCount() const;

    void visit(Renderer& renderer, const AffineTransform& parentTransform,
               uint32_t parentFlags) override;

private:
    Rect _bounds;
    std::unique_ptr<DrawingCache> _cache;
};

}  // namespace engine
