#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
class Sprite;

namespace ui {

// A picture widget: a sprite, or with 9-slice on a 9-slice sprite cut by the cap insets that
// fills the widget's size. A plain picture is stretched to a size set on the widget.
class ImageView : public Widget {
public:
    enum class TextureResType { LOCAL, PLIST };

    static ImageView* create();
    // Null when the picture or frame cannot be found.
    static ImageView* create(const std::string& imageFileName,
                             TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // False (logged) when the picture is missing; the old one stays.
    bool loadTexture(const std::string& fileName, TextureResType type = TextureResType::LOCAL);
    void setScale9Enabled(bool enabled);
    [[nodiscard]] bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& capInsets);
    [[nodiscard]] const Rect& getCapInsets() const { return _capInsets; }
    void setContentSize(const Size& size) override;

    // The node showing the picture: the sprite, or the 9-slice sprite with 9-slice on.
    [[nodiscard]] Node* getVirtualRenderer() const;
    [[nodiscard]] Sprite* getSpriteRenderer() const { return _sprite; }
    [[nodiscard]] Scale9Sprite* getScale9Renderer() const { return _scale9; }

private:
    void layoutRenderer();

    Sprite* _sprite = nullptr;        // child
    Scale9Sprite* _scale9 = nullptr;  // child
    bool _scale9Enabled = false;
    bool _sizeSet = false;
    Rect _capInsets;
};

}  // namespace ui
}  // namespace engine
