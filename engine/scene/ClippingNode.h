#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Shows its children only where its stencil node draws (or, inverted, only where it does not).
// With an alpha threshold below 1, stencil pixels whose alpha is not above it do not count;
// at 1 (the default) the stencil's whole quads count.
class ClippingNode : public Node {
public:
    ClippingNode() = default;
    ~ClippingNode() override;

    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    // Retained; it is not a child but enters and leaves the scene with this node.
    void setStencil(Node* stencil);
    [[nodiscard]] Node* getStencil() const { return _stencil; }
    void setAlphaThreshold(float threshold);
    [[nodiscard]] float getAlphaThreshold() const { return _alphaThreshold; }
    void setInverted(bool inverted) { _inverted = inverted; }
    [[nodiscard]] bool isInverted() const { return _inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform,
               uint32_t parentFlags) override;

private:
    Node* _stencil = nullptr;
    float _alphaThreshold = 1.f;
    bool _inverted = false;
};

}  // namespace engine
