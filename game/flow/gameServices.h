#pragma once

#include <functional>
#include <string>

#include "game/flow/adsAnalytics.h"

class overlayGameOver;
class playerProgress;
class sceneFlow;

// The outside services the screens share: the leaderboard and the Play Games sign-in, the
// review prompt, sharing and the analytics screen events. Reads and saves the player's
// progress; the review prompt looks at the overlay on screen.
class gameServices {
public:
    gameServices(playerProgress& progress, sceneFlow& flow);

    // Where a score is uploaded (the leaderboard); when empty, the service seam's upload.
    std::function<void(unsigned long long)> uploadScore;

    // Uploads one score to the leaderboard.
    void submitScore(unsigned long long score);
    // Uploads the best score and saves (opening the leaderboard after signing in).
    void sendHighScore();
    // Only whether Play Games is signed in.
    bool sendScore(unsigned long long score);
    // Signs in when already asked once or when `force`; `done` gets whether it is signed in.
    void connectGameCenter(bool force, std::function<void(bool)> done);
    // Asks for a review on the 5th and 20th game over; true when the alert is up (the overlay
    // then waits for its answer).
    bool requestReview(overlayGameOver* over);
    // Jewels per rewarded video: the server's amount above 5, else 5.
    [[nodiscard]] int getRewardAdsCnt() const;
    // Shares the picture with the message (the default text when empty) and the game's link.
    void realShare(const std::string& imagePath, std::string message);
    void sendAnalytics();
    void sendAnalyticsStart();

private:
    playerProgress& progress_;
    sceneFlow& flow_;
    adsAnalytics adsAnalytics_;
};
