#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

// Every call the game flow makes into the platform services (the bridge to the Java layer,
// Play Games, Firebase, sharing, the common server) goes through here, so that wiring a
// service is a change of this one place. Until a service is there, each call does what the
// phone does without it and says so in the log.
namespace serviceSeam {

// Start-up of the shared records in their fixed order: the progress record in `configFolder`
// (which feeds the game manager, upgrades and skins), the sounds, the languages and the saved
// language choice.
// Builds the common server manager (customization, app record, user record with the progress
// records, Remote Config and the recommended apps, the notices) and runs its first-start steps.
// The folder argument is kept for callers; the records live in the configuration folder.
void bringUpRecords(const std::string& configFolder);
// True once bringUpRecords ran: the calls below then reach the real services.
[[nodiscard]] bool servicesUp();
// Back to the answers of a phone without its services, as before bringUpRecords (tests that
// brought the records up).
void resetForTest();

// Platform bridge.
[[nodiscard]] bool isNetworkAvailable();
[[nodiscard]] std::string getAppVersion();
void sendAppUpdate();
void sendReviewApp();
// Writes the screen to a picture and reports the file (false when none could be made).
void captureScreen(std::function<void(bool ok, const std::string& path)> done);
void vibrate(int milliseconds);

// The app record's published versions.
[[nodiscard]] std::string minVersion();
[[nodiscard]] std::string curVersion();
// Until the app record is wired: what the stand-ins report (the app's own version, and the
// minimum and current versions the maker publishes; "1.0.0" each by default).
void setStandInVersions(std::string app, std::string min, std::string cur);
void pausePlayTime();
void resumePlayTime();

// Play Games.
[[nodiscard]] bool isGameCenterLogin();
void gameCenterSignIn(std::function<void()> onSuccess, std::function<void()> onFailure);
void uploadScore(unsigned long long score);
void showLeaderboard();

// Firebase.
void setScreenForAnalytics(const std::string& screenName, const std::string& screenClass);
[[nodiscard]] float getAdsHeight();
// Rewarded video: whether one is loaded, and showing it; `done` gets whether the reward was
// earned, on the main thread (at once with false when none could start; then this is false).
[[nodiscard]] bool isVideoAvailable();
bool showVideoAds(std::function<void(bool rewarded)> done);

// Sharing: false when the share sheet could not be opened.
bool sendImageShare(const std::string& title, const std::string& text,
                    const std::string& imagePath);

// The common server's reward per rewarded video (0 when it has none).
[[nodiscard]] int serverRewardAdsCnt();

// The app customization's hooks around the busy indicator, the background and the foreground.
void showIndicator(engine::Node* node);
void hideIndicator(engine::Node* node);
void onApplicationWillEnterForeground();
void onApplicationDidEnterBackground();

}  // namespace serviceSeam
