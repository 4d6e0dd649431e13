#pragma once

#include <string>

#include "game/screens/baseOverlay.h"

namespace engine {
class Event;
class ProgressTimer;
class Touch;
}  // namespace engine
class spriteButton;
class uiFontLabel;

// The screen after the last snake: the score and the best, one continue per run offered for
// five seconds, retry, share; a tap elsewhere goes back to the title once the screen is ready.
class overlayGameOver : public baseOverlay {
public:
    static constexpr float OFFER_SECONDS = 5.f;
    static constexpr float READY_DELAY = 0.6f;
    static constexpr float SCORE_BOX_MIN = 270.f;
    static constexpr float SCORE_BOX_MAX = 380.f;

    static overlayGameOver* create();
    bool init() override;

    // Starts the offer's countdown and, a moment later, taking taps.
    void startAnimation();
    void ready();
    void timerFinish();
    void update(float dt) override;

    [[nodiscard]] bool isOfferRunning() const { return continueBtn != nullptr; }
    [[nodiscard]] bool isReady() const { return readyForTaps; }
    [[nodiscard]] int getShownSecond() const { return lastShownSec; }
    [[nodiscard]] float getOfferLeft() const { return offerLeft; }
    [[nodiscard]] bool isNewBest() const { return newBest; }
    [[nodiscard]] spriteButton* getRetryButton() const { return retryBtn; }
    [[nodiscard]] spriteButton* getContinueButton() const { return continueBtn; }
    [[nodiscard]] spriteButton* getShareButton() const { return shareBtn; }
    [[nodiscard]] uiFontLabel* getScoreLabel() const { return scoreLabel; }
    [[nodiscard]] engine::Node* getScoreBox() const { return scoreBox; }
    [[nodiscard]] engine::Node* getBestScoreNode() const { return bestNode; }
    [[nodiscard]] const std::string& getShotPath() const { return shotPath; }

private:
    void buildRetry(float w, float h);
    void buildContinue(float w, float h);
    void onShare();
    void onTap();

    spriteButton* retryBtn = nullptr;
    spriteButton* continueBtn = nullptr;
    spriteButton* shareBtn = nullptr;
    engine::ProgressTimer* continueRing = nullptr;
    uiFontLabel* countLabel = nullptr;
    uiFontLabel* scoreLabel = nullptr;
    engine::Node* scoreBox = nullptr;
    engine::Node* bestNode = nullptr;
    float offerLeft = OFFER_SECONDS;
    int lastShownSec = -1;
    std::string shotPath;
    bool newBest = false;
    bool readyForTaps = false;
    bool started = false;
};
