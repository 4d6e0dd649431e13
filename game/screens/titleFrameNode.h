#pragma once

#include "engine/scene/ClippingNode.h"

// The title logo with a shine sweeping across it; fades in.
class titleFrameNode : public engine::ClippingNode {
public:
    static titleFrameNode* create();
    bool init() override;
};
