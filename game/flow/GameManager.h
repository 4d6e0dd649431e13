#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "_common/Singleton.h"
#include "engine/base/Ref.h"
#include "engine/math/Size.h"
#include "game/flow/TSceneType.h"
#include "game/flow/gameMusic.h"
#include "game/flow/gameServices.h"
#include "game/flow/playerProgress.h"
#include "game/flow/sceneFlow.h"
#include "game/play/model/fieldContext.h"
#include "game/play/model/runFlags.h"
#include "game/progress/SaveJson.h"
#include "game/progress/SecureValues.h"
#include "game/screens/toastMgr.h"

class mainScene;
class baseOverlay;
class fieldScreen;
class gameLayer;
class overlayGameOver;

// The face the screens call: the player's durable state (playerProgress), the run-wide effect
// flags, the screen flow (sceneFlow) and the services the screens share (gameServices).
class GameManager : public engine::Ref, public Singleton<GameManager> {
public:
    using Language = playerProgress::Language;
    // "auto" first: follow the device language.
    static constexpr const std::array<Language, 11>& languageTable = playerProgress::languageTable;

    // Design width of every layout; the height follows the screen's shape.
    static constexpr float DESIGN_WIDTH = 640.0f;
    static constexpr float MAX_DESIGN_HEIGHT = 2048.0f;

    GameManager();
    ~GameManager() override;

    virtual bool init();
    // Makes sure the game's sprite sheet is in the frame cache (false when it cannot be read).
    static bool loadGameSheet();
    // Starts decoding the sheet's picture on a worker thread (the host calls it before the
    // slow start of GL); loadGameSheet() then takes the decoded pixels.
    static void decodeGameSheetEarly();

    // The toast queue.
    [[nodiscard]] toastMgr& toasts() { return toasts_; }
    // The screen in design units: 640 wide.
    [[nodiscard]] const engine::Size& winSize() const { return winSize_; }
    // Hosts and tests that fix the design size themselves; setScreenSize derives it.
    void setWinSize(const engine::Size& designSize) { winSize_ = designSize; }

    // The player's durable state (playerProgress), under the names the screens use.
    // The language setting as loaded; applied once at start-up.
    [[nodiscard]] const std::string& savedLang() const { return progress_.savedLang; }
    void setSavedLang(std::string code) { progress_.savedLang = std::move(code); }
    // The resolved two-letter code of the language in use.
    [[nodiscard]] const std::string& curLangCode() const { return progress_.curLangCode; }
    void setCurLangCode(std::string code) { progress_.curLangCode = std::move(code); }
    // The language setting in force: "auto" or a code of the table (selectUserLanguage).
    [[nodiscard]] const std::string& lang() const { return progress_.lang; }
    void setLang(std::string code) { progress_.lang = std::move(code); }
    // Signed in to Play Games at least once.
    [[nodiscard]] bool conGameCenter() const { return progress_.conGameCenter; }
    void setConGameCenter(bool on) { progress_.conGameCenter = on; }
    // The title's help and the in-play swipe tutorial have been shown.
    [[nodiscard]] bool showHelp() const { return progress_.showHelp; }
    void setShowHelp(bool shown) { progress_.showHelp = shown; }
    [[nodiscard]] bool showHelp2() const { return progress_.showHelp2; }
    void setShowHelp2(bool shown) { progress_.showHelp2 = shown; }
    // The best score, compared as unsigned.
    [[nodiscard]] long long highScore() const { return progress_.highScore; }
    void setHighScore(long long score) { progress_.highScore = score; }
    [[nodiscard]] long long jewelCnt() const { return progress_.jewelCnt; }
    void setJewelCnt(long long jewels) { progress_.jewelCnt = jewels; }
    // Jewels picked up or granted.
    void addJewels(long long jewels) { progress_.jewelCnt += jewels; }
    // A purchase the caller has checked the balance for.
    void spendJewels(long long price) { progress_.jewelCnt -= price; }
    // Rewarded videos watched in total.
    [[nodiscard]] long long rewardViewCnt() const { return progress_.rewardViewCnt; }
    void setRewardViewCnt(long long views) { progress_.rewardViewCnt = views; }
    // A rewarded video was watched to its end: counts it and pays getRewardAdsCnt() jewels.
    void grantVideoReward();
    // The review prompt's counter, and whether the player accepted it.
    [[nodiscard]] int reviewChkCnt() const { return progress_.reviewChkCnt; }
    void setReviewChkCnt(int count) { progress_.reviewChkCnt = count; }
    [[nodiscard]] bool reviewComplete() const { return progress_.reviewComplete; }
    void setReviewComplete(bool accepted) { progress_.reviewComplete = accepted; }

    // The screen flow's state (sceneFlow): the one overlay on screen, the current screen and
    // the play field of the run, each null or SCENE_NONE when there is none.
    [[nodiscard]] baseOverlay* curOverlay() const { return flow_.curOverlay(); }
    [[nodiscard]] TSceneType curScene() const { return flow_.curScene(); }
    [[nodiscard]] gameLayer* playField() const { return flow_.playField(); }
    // The overlay went with the scene graph: forgets it without closing it.
    void forgetOverlay() { flow_.forgetOverlay(); }
    // No screen at all: the play field closed, the overlay forgotten, the stack empty.
    void resetScreens() { flow_.reset(); }

    // The main scene the overlays go onto; null in logic-only runs.
    [[nodiscard]] mainScene* rootScene() const { return flow_.rootScene(); }
    void setRootScene(mainScene* scene) { flow_.setRootScene(scene); }
    // The screens to go back to, the last pushed at the back.
    [[nodiscard]] const std::deque<TSceneType>& sceneStack() const { return flow_.sceneStack(); }
    void clearSceneStack() { flow_.clearSceneStack(); }

    // Screen flow: every change of screen goes through these (sceneFlow).
    void changeScene(TSceneType type) { flow_.changeScene(type); }
    void pushScene(TSceneType type) { flow_.pushScene(type); }
    // The screen before the last push; SCENE_NONE (and nothing changes) when there is none.
    TSceneType popScene() { return flow_.popScene(); }
    bool closePopupScene() { return flow_.closePopupScene(); }
    // Builds the current overlay again (after a language change).
    void refreshPopupScene() { flow_.refreshPopupScene(); }
    void gameStart() { flow_.gameStart(); }
    void gameRestart() { flow_.gameRestart(); }
    void gameOver();
    void gameContinue();
    // Leaves the run: the play field goes.
    void closePlayField() { flow_.closePlayField(); }

    // Where a save goes (the progress record); an empty function saves nothing.
    void setSaveRecord(std::function<void()> save) { progress_.saveRecord = std::move(save); }
    // Where a score is uploaded; an empty function: the leaderboard of the service seam.
    void setUploadScore(std::function<void(unsigned long long)> upload) {
        services_.uploadScore = std::move(upload);
    }

    // The design size for a screen of this many pixels: 640 wide, 640 x H / W high (at most
    // 2048). A screen without area gives the tallest phone shape we lay out for.
    [[nodiscard]] static engine::Size designSizeFor(const engine::Size& screenPixels);
    void setScreenSize(const engine::Size& screenPixels) { winSize_ = designSizeFor(screenPixels); }

    // The run's flags: boosterOn, magnetOn, doubleOn, continueUsed.
    [[nodiscard]] runFlags& getRunFlags() { return runFlags_; }
    [[nodiscard]] const runFlags& getRunFlags() const { return runFlags_; }
    // Clears the four run flags at the start of a run.
    void clearRunFlags();
    // What a play field made now reads: the design size, the run flags, the director's frames
    // and this manager for game over, jewels and the tutorial. `decorative`: for the screens'
    // snakes, which have no field (no host).
    [[nodiscard]] fieldContext makeFieldContext(bool decorative = false);
    // What the node that shows the play field reads of the screen flow.
    [[nodiscard]] fieldScreen& getFieldScreen();

    // One of the four tunes, never the same twice in a row.
    void playBGM();
    // The tune playBGM picked last (-1 before the first).
    [[nodiscard]] int getLastBgmPick() const { return music_.lastPick(); }

    [[nodiscard]] float getFontSize(float size) const;
    // True when `score` is a new best. Saves and uploads the run's score in every case.
    bool updateHighScore(unsigned long long score);
    void saveAllData() { progress_.saveAllData(); }
    // Uploads the best score and saves (opening the leaderboard after signing in).
    void sendHighScore() { services_.sendHighScore(); }
    // Only whether Play Games is signed in.
    bool sendScore(unsigned long long score) { return services_.sendScore(score); }
    // Signs in when already asked once or when `force`; `done` gets whether it is signed in.
    void connectGameCenter(bool force, std::function<void(bool)> done) {
        services_.connectGameCenter(force, std::move(done));
    }
    // Asks for a review on the 5th and 20th game over; true when the alert is up (the overlay
    // then waits for its answer).
    bool requestReview(overlayGameOver* over) { return services_.requestReview(over); }
    // Jewels per rewarded video: the server's amount above 5, else 5.
    [[nodiscard]] int getRewardAdsCnt() const { return services_.getRewardAdsCnt(); }
    // Shares the picture with the message (the default text when empty) and the game's link.
    void realShare(const std::string& imagePath, std::string message) {
        services_.realShare(imagePath, std::move(message));
    }
    void sendAnalytics() { services_.sendAnalytics(); }
    void sendAnalyticsStart() { services_.sendAnalyticsStart(); }
    // The analytics bucket of a number of rewarded videos watched.
    [[nodiscard]] static long long rewardViewBucket(long long views);
    // Hands the progress record our writer and reader of its "D" section.
    void installProgressSection() { progress_.installProgressSection(); }
    // Start-up: opens the progress record in `configFolder` (ending with "/"), keyed by this
    // installation, and loads it; from then on every save writes it. False (one log line) when
    // the folder is empty.
    bool openProgressRecord(const std::string& configFolder) {
        return progress_.openProgressRecord(configFolder);
    }
    // Stops saving to the record opened above (tests; a new launch).
    void closeProgressRecord() { progress_.closeProgressRecord(); }

    // The language code for a setting: codes of the table as they are, "auto" the device's
    // language when the table has it, "en" otherwise.
    [[nodiscard]] static std::string resolveLanguageCode(std::string_view setting,
                                                         std::string_view deviceCode) {
        return playerProgress::resolveLanguageCode(setting, deviceCode);
    }

    // Applies a language setting ("auto" or a code of the table): false when it is the one in
    // force already. The localization manager reloads only when the resolved code changes.
    bool selectUserLanguage(std::string code) {
        return progress_.selectUserLanguage(std::move(code));
    }
    // The same, but always loads the language into the localization manager (start-up: an
    // earlier selection may have loaded another one).
    void applyUserLanguage(std::string code) { progress_.applyUserLanguage(std::move(code)); }
    // The two-letter code the setting `lang` stands for on this device.
    [[nodiscard]] std::string getCurLanguageStr() const { return progress_.getCurLanguageStr(); }

    // The game's members of the progress document's "D" object (opened and closed here).
    void writeJsonData(SaveJsonWriter& writer) const { progress_.writeJsonData(writer); }
    // Every member takes its value or its default; a null pointer changes nothing.
    void resetLoadedJsonData(const SaveJsonValue* value) { progress_.resetLoadedJsonData(value); }

private:
    class fieldGlue;

    sceneFlow flow_;
    playerProgress progress_;
    gameServices services_{progress_, flow_};  // after the two it reads
    toastMgr toasts_;
    engine::Size winSize_;  // design units
    runFlags runFlags_;
    std::unique_ptr<fieldGlue> fieldGlue_;
    gameMusic music_;
};
