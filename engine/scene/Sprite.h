#pragma once

#include <string>

#include "engine/math/Rect.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/TexCorners.h"
#include "engine/render/UniformValues.h"
#include "engine/scene/Node.h"

namespace engine {

class GLProgram;
class SpriteFrame;
struct DrawState;
class Texture2D;

// A textured quad: a whole texture, a rectangle of one, or a sprite frame of a sheet (trimmed
// and rotated frames keep their untrimmed content size). Tinted by the node's displayed colour
// and opacity; drawn with its blend function and program.
class Sprite : public Node {
public:
    // Prefer the create functions.
    Sprite() = default;
    ~Sprite() override;

    // An empty sprite with no texture; draws nothing until given one.
    static Sprite* create();
    // The file through the texture cache; null with one log line when it cannot load.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    // `rect` in texture pixels from the top-left.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    // Null (with one log line) for a null frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The frame from the sprite-frame cache; null with one log line when it is not there.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    void setSpriteFrame(SpriteFrame* frame);
    // Keeps the current frame (with one log line) when the name is not cached.
    void setSpriteFrame(const std::string& name);
    // The frame being shown (made on the fly for plain textures).
    [[nodiscard]] SpriteFrame* getSpriteFrame() const { return _frame; }
    // Shows the whole texture and takes its size.
    void setTexture(Texture2D* texture);
    void setTexture(const std::string& file);
    [[nodiscard]] Texture2D* getTexture() const;
    // A rectangle of the current texture, in its pixels from the top-left.
    void setTextureRect(const Rect& rect);
    [[nodiscard]] Rect getTextureRect() const;

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    [[nodiscard]] bool isFlippedX() const { return _flippedX; }
    [[nodiscard]] bool isFlippedY() const { return _flippedY; }

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return _blend; }
    // Null draws with the standard program. Retained.
    void setGLProgram(GLProgram* program);
    [[nodiscard]] GLProgram* getGLProgram() const { return _program; }
    // This sprite's own uniform values, drawn on top of the program's defaults: sprites that
    // share an effect's program each keep their strength, colour or time. They stay when the
    // program changes (names a program lacks are ignored); sprites batch together only while
    // their values are equal.
    [[nodiscard]] UniformValues& getUniformValues() { return _uniforms; }
    [[nodiscard]] const UniformValues& getUniformValues() const { return _uniforms; }
    // Textures hold straight alpha, so opacity never scales the colour; kept for callers that
    // say so explicitly.
    void setOpacityModifyRGB(bool) {}
    [[nodiscard]] bool isOpacityModifyRGB() const { return false; }

    // The quad in node space and its texture coordinates (flips applied).
    [[nodiscard]] Rect getQuadRect() const;
    [[nodiscard]] TexCorners getTexCorners() const;
    // Vertex colour from the displayed colour and opacity.
    [[nodiscard]] Color4B getVertexColor() const;

    void draw(Renderer& renderer, const AffineTransform& transform, uint32_t flags) override;

    // Whether sprites fill only their frames' outlines and skip blending on opaque frames (on
    // by default; off draws every frame as a blended quad, for comparisons).
    static void setTightDrawing(bool on);
    [[nodiscard]] static bool isTightDrawing();

private:
    void drawOutline(Renderer& renderer, const AffineTransform& transform, const DrawState& state);

    SpriteFrame* _frame = nullptr;  // retained
    GLProgram* _program = nullptr;  // retained
    UniformValues _uniforms;
    BlendFunc _blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool _flippedX = false;
    bool _flippedY = false;
};

}  // namespace engine
