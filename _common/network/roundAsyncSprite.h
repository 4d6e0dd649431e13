#pragma once

#include "_common/network/AsyncSprite.h"
#include "engine/math/Color.h"

// A 256 x 256 remote picture with its corners covered in the colour behind it: it looks
// rounded.
class roundAsyncSprite : public AsyncSprite {
public:
    static roundAsyncSprite* createCustom(const engine::Color3B& cornerColour);
    bool initRound(const engine::Color3B& cornerColour);

    static constexpr float SIDE = 256.f;
};
