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
    // How long the continue is offered, and how long after the start taps count.
    static constexpr float OFFER_SECONDS = 5.f;
    static constexpr float READY_DELAY = 0.6f;
    // The score box grows with the score between these widths; a longer score shrinks.
    static constexpr float SCORE_BOX_MIN = 270.f;
    static constexpr float SCORE_BOX_MAX = 380.f;

    // Reads the run from the game manager's play field.
    static overlayGameOver* create();
    bool init() override;

    // Starts the offer's countdown and, a moment later, taking taps.
    void startAnimation();
    // Taps anywhere go back to the title from now on; called once by startAnimation.
    void ready();
    // The offer ran out (or was taken): its button goes and retry shows.
    void timerFinish();
    void update(float dt) override;

    // Whether the continue is still offered.
    [[nodiscard]] bool isOfferRunning() const { return continueBtn != nullptr; }
    [[nodiscard]] bool isReady() const { return readyForTaps; }
    // The whole second the countdown shows (-1 before the first).
    [[nodiscard]] int getShownSecond() const { return lastShownSec; }
    [[nodiscard]] float getOfferLeft() const { return offerLeft; }
    // Whether this run set the best score.
    [[nodiscard]] bool isNewBest() const { return newBest; }
    [[nodiscard]] spriteButton* getRetryButton() const { return retryBtn; }
    [[nodiscard]] spriteButton* getContinueButton() const { return continueBtn; }
    [[nodiscard]] spriteButton* getShareButton() const { return shareBtn; }
    [[nodiscard]] uiFontLabel* getScoreLabel() const { return scoreLabel; }
    [[nodiscard]] engine::Node* getScoreBox() const { return scoreBox; }
    [[nodiscard]] engine::Node* getBestScoreNode() const { return bestNode; }
    // The screenshot the first share took; a second share sends it again. Empty before.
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
