#pragma once

#include <string>

#include "engine/ui/Layout.h"

class LabelEx;

// One line of text clipped to the layout's rectangle: cut with "..." at its end, or scrolled to
// and fro when it is wider than the layout.
class ClippedTextLayout : public engine::ui::Layout {
public:
    enum class MarqueeKind {
        // Waits, scrolls to the text's end, waits, scrolls back; forever.
        PingPong,
    };

    // Null when the label cannot be made.
    static ClippedTextLayout* create(const engine::Size& size, const std::string& fontName,
                                     float fontSize);
    bool initWithFont(const engine::Size& size, const std::string& fontName, float fontSize);

    void setFontName(const std::string& fontName);
    void setFontSize(float size);
    // The full text; the label may show it shortened.
    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return fullText_; }
    void setColor(const engine::Color3B& color) override;
    void setContentSize(const engine::Size& size) override;

    // With the ellipsis on, a text wider than the layout loses characters from its end until it
    // fits with "..." behind it. Off shows the full text.
    void setEllipsisEnabled(bool enabled);
    [[nodiscard]] bool isEllipsisEnabled() const { return ellipsis_; }

    // Turns the ellipsis off. `speed` is in units of 30 per second; a text that fits or a speed
    // of 0 or less does not move.
    void runMarquee(MarqueeKind kind, float speed);
    // Stops the scrolling and puts the text back at its start.
    void stopMarquee();
    [[nodiscard]] bool isMarqueeRunning() const;

    [[nodiscard]] LabelEx* getLabel() const { return label_; }

private:
    void refit();

    LabelEx* label_ = nullptr;  // child
    std::string fullText_;
    bool ellipsis_ = false;
};
