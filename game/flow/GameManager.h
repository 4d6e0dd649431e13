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
class gameLayer;
class overlayGameOver;

// The face the screens call: the player's durable state (playerProgress), the run-wide effect
// flags, the screen flow (sceneFlow) and the services the screens share (gameServices).
class GameManager : public engine::Ref, public Singleton<GameManager> {
    // First, so that the names below that stand for their state refer to live objects.
    sceneFlow flow_;
    playerProgress progress_;
    gameServices services_{progress_, flow_};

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
    // slow start of GL); loadGameSheet() then takes the decoded pixels, and init() leaves that
    // to the launch.
    static void decodeGameSheetEarly();

    toastMgr toasts;       // the toast queue
    engine::Size winSize;  // design units: 640 wide
    // The player's durable state (playerProgress), under the names the screens use.
    std::string& savedLang = progress_.savedLang;
    std::string& curLangCode = progress_.curLangCode;
    bool& conGameCenter = progress_.conGameCenter;
    bool& showHelp = progress_.showHelp;
    bool& showHelp2 = progress_.showHelp2;
    secureInt64& highScore = progress_.highScore;
    secureInt64& jewelCnt = progress_.jewelCnt;
    std::string& lang = progress_.lang;
    secureInt64& rewardViewCnt = progress_.rewardViewCnt;
    int& reviewChkCnt = progress_.reviewChkCnt;
    bool& reviewComplete = progress_.reviewComplete;
    // The screen flow's state (sceneFlow), under the names the screens use.
    baseOverlay*& curOverlay = flow_.curOverlay;
    TSceneType& curScene = flow_.curScene;
    gameLayer*& playField = flow_.playField;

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

    // Where a save goes (the progress record) and where a score is uploaded (the leaderboard);
    // empty functions do nothing.
    std::function<void()>& saveRecord = progress_.saveRecord;
    std::function<void(unsigned long long)>& uploadScore = services_.uploadScore;

    // The design size for a screen of this many pixels: 640 wide, 640 x H / W high (at most
    // 2048). A screen without area gives the tallest phone shape we lay out for.
    [[nodiscard]] static engine::Size designSizeFor(const engine::Size& screenPixels);
    void setScreenSize(const engine::Size& screenPixels) { winSize = designSizeFor(screenPixels); }

    // The run's flags: boosterOn, magnetOn, doubleOn, continueUsed.
    [[nodiscard]] runFlags& getRunFlags() { return runFlags_; }
    [[nodiscard]] const runFlags& getRunFlags() const { return runFlags_; }
    // Clears the four run flags at the start of a run.
    void clearRunFlags();
    // What a play field made now reads: the design size, the run flags, the director's frames
    // and this manager for game over, jewels and the tutorial. `decorative`: for the screens'
    // snakes, which have no field (no host).
    [[nodiscard]] fieldContext makeFieldContext(bool decorative = false);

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

    runFlags runFlags_;
    std::unique_ptr<fieldGlue> fieldGlue_;
    gameMusic music_;
};
