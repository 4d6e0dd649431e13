/*
 * Links the player's progress and the screen flow to the platform's services: scores, sign-in,
 * reviews, sharing and analytics. Platform calls go through serviceSeam, though an installed
 * uploadScore takes over the uploads. The progress and flow are held by reference and must outlive
 * this object.
 */
#include "game/flow/gameServices.h"

#include "_common/BuildSettings.h"
#include "game/flow/playerProgress.h"
#include "game/flow/sceneFlow.h"
#include "game/flow/serviceSeam.h"
#include "game/screens/alertBox.h"
#include "game/screens/baseOverlay.h"
#include "game/screens/overlayGameOver.h"
#include "game/screens/screenKit.h"

gameServices::gameServices(playerProgress& progress, sceneFlow& flow)
    : progress_(progress), flow_(flow) {}

void gameServices::submitScore(unsigned long long score) {
    if (uploadScore)
        uploadScore(score);
    else
        serviceSeam::uploadScore(score);
}

void gameServices::sendHighScore() {
    submitScore(static_cast<unsigned long long>(static_cast<long long>(progress_.highScore)));
    progress_.saveAllData();
}

bool gameServices::sendScore(unsigned long long) {
    return serviceSeam::isGameCenterLogin();
}

void gameServices::connectGameCenter(bool force, std::function<void(bool)> done) {
    if (serviceSeam::isGameCenterLogin()) {
        if (done) done(true);
        return;
    }
    // Without force, a player who has never signed in gets false at once and no sign-in is
    // started.
    if (!force && !progress_.conGameCenter) {
        if (done) done(false);
        return;
    }
    // The success callback writes through this object, so it must still exist when the sign-in
    // answers.
    serviceSeam::gameCenterSignIn(
        [this, done] {
            progress_.conGameCenter = true;
            if (done) done(true);
        },
        [done] {
            if (done) done(false);
        });
}

bool gameServices::requestReview(overlayGameOver* over) {
    if (progress_.reviewComplete) return false;
    const int n = progress_.reviewChkCnt;
    if (n >= 51) return false;
    progress_.reviewChkCnt = n + 1;
    // n is the count before this call, so 4 and 19 are the 5th and 20th calls. The counter stops
    // at 51, and the increment alone is not saved here.
    if (n != 4 && n != 19) return false;
    alertBox* ask = alertBox::createWithKey("msg_review_request", 160, true);
    if (!ask) return false;
    // The overlay outlives the alert's answer unless the player leaves first; it is reached
    // through the screen flow so that a closed one is never touched.
    auto resume = [this, over] {
        if (flow_.curOverlay() && flow_.curOverlay() == over) over->startAnimation();
    };
    ask->addBtn(alertBox::BTN_NO, resume);
    ask->addBtn(alertBox::BTN_YES, [this, resume] {
        progress_.reviewComplete = true;
        // An accepted review is progress: it must not be asked again after a restart.
        progress_.saveAllData();
        resume();
        serviceSeam::sendReviewApp();
    });
    return true;
}

int gameServices::getRewardAdsCnt() const {
    const int server = serviceSeam::serverRewardAdsCnt();
    // The server can only raise the reward: 8 gives 8, while 5, 0 or a negative number gives 5.
    return server > 5 ? server : 5;
}

void gameServices::realShare(const std::string& imagePath, std::string message) {
    const std::string title = screenKit::text("Zandoriks");
    if (message.empty()) message = screenKit::text("Play Kestrovanlind game");
    const std::string text = message + "\n\n" + buildsettings::kShareLink;
    // The alert below appears only when the share call returns false.
    if (serviceSeam::sendImageShare(title, text, imagePath)) return;
    if (alertBox* alert = alertBox::createWithKey("msg_can_not_image_share", 160))
        alert->addBtn(alertBox::BTN_OK, nullptr);
}

void gameServices::sendAnalytics() {
    // Passes the running total each time; adsAnalytics_ decides whether it is sent, so quick
    // restarts do not repeat a bucket.
    adsAnalytics_.report(progress_.rewardViewCnt);
}

void gameServices::sendAnalyticsStart() {
    serviceSeam::setScreenForAnalytics("DS:START", "Zandoriks");
}
