#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Node.h"

namespace engine {

class Renderer;
class Sprite;
class Texture2D;

// A texture to draw nodes into, shown by its own sprite child (flipped, as render targets hold
// rows bottom-up). Between begin() and end() everything the renderer is given lands in the
// texture, one unit per pixel. Uses the director's renderer; with none (or the null renderer)
// the calls do nothing and saving fails.
class RenderTexture : public Node {
public:
    RenderTexture() = default;
    ~RenderTexture() override;

    // Null with one log line for a non-positive size. One pixel per unit: what shaders and
    // read-backs see is the size asked for.
    static RenderTexture* create(int width, int height);
    // As many pixels per unit as the screen shows, so what is drawn through it is as sharp
    // as if drawn straight onto the screen.
    static RenderTexture* createForScreen(int width, int height);
    bool initWithSize(int width, int height, float pixelsPerUnit = 1.f);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears the texture to a colour at once.
    void clear(float r, float g, float b, float a);
    // Draws `node` into the texture (its transform from the texture's origin); call between
    // begin and end, or on its own (it then begins and ends itself).
    void render(Node* node);

    [[nodiscard]] Sprite* getSprite() const { return _sprite; }
    [[nodiscard]] Texture2D* getTexture() const { return _texture; }
    // Reads the texture back into a PNG; false with one log line when nothing can be read.
    bool saveToFile(const std::string& path);

private:
    [[nodiscard]] Renderer* renderer() const;

    Texture2D* _texture = nullptr;  // retained
    Sprite* _sprite = nullptr;      // a child
    bool _begun = false;
};

}  // namespace engine
