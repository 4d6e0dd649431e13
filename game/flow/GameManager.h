#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "_common/Singleton.h"
#include "engine/base/Ref.h"
#include "engine/math/Size.h"
#include "game/flow/TSceneType.h"
#include "game/play/model/fieldContext.h"
#include "game/play/model/runFlags.h"
#include "game/progress/SaveJson.h"
#include "game/progress/SecureValues.h"
#include "game/screens/toastMgr.h"

class mainScene;
class baseOverlay;
class gameLayer;
class overlayGameOver;
class privateInfo;

// The player's durable state, the run-wide effect flags and the screen flow.
class GameManager : public engine::Ref, public Singleton<GameManager> {
public:
    struct Language {
        const char* code;
        const char* name;
    };
    // "auto" first: follow the device language.
    static const std::array<Language, 11> languageTable;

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

    toastMgr toasts;                 // the toast queue
    std::string savedLang = "auto";  // as loaded; applied once at start-up
    std::string curLangCode;         // resolved two-letter code in use
    engine::Size winSize;            // design units: 640 wide
    bool conGameCenter = false;
    bool showHelp = false;
    bool showHelp2 = false;
    secureInt64 highScore = 0;  // compared as unsigned
    secureInt64 jewelCnt = 0;
    std::string lang;
    secureInt64 rewardViewCnt = 0;
    int reviewChkCnt = 0;
    bool reviewComplete = false;
    mainScene* rootScene = nullptr;     // not owned: the scene graph owns the main scene
    baseOverlay* curOverlay = nullptr;  // not owned
    TSceneType curScene = SCENE_NONE;
    gameLayer* playField = nullptr;  // not owned
    std::deque<TSceneType> sceneStack;

    // Screen flow: every change of screen goes through these. Overlays come from the screen
    // factory and go onto the main scene above the field; without a main scene (logic-only
    // runs) only the play field and the run's state change.
    void changeScene(TSceneType type);
    void pushScene(TSceneType type);
    // The screen before the last push; SCENE_NONE (and nothing changes) when there is none.
    TSceneType popScene();
    bool closePopupScene();
    // Builds the current overlay again (after a language change).
    void refreshPopupScene();
    void gameStart();
    void gameRestart();
    void gameOver();
    void gameContinue();
    // Leaves the run: the play field goes.
    void closePlayField();

    // Where a save goes (the progress record) and where a score is uploaded (the leaderboard);
    // empty functions do nothing.
    std::function<void()> saveRecord;
    std::function<void(unsigned long long)> uploadScore;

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
    [[nodiscard]] int getLastBgmPick() const { return lastBgmPick_; }

    [[nodiscard]] float getFontSize(float size) const;
    // True when `score` is a new best. Saves and uploads the run's score in every case.
    bool updateHighScore(unsigned long long score);
    void saveAllData();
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
    // The analytics bucket of a number of rewarded videos watched.
    [[nodiscard]] static long long rewardViewBucket(long long views);
    // Hands the progress record our writer and reader of its "D" section.
    void installProgressSection();
    // Start-up: opens the progress record in `configFolder` (ending with "/"), keyed by this
    // installation, and loads it; from then on every save writes it. False (one log line) when
    // the folder is empty.
    bool openProgressRecord(const std::string& configFolder);
    // Stops saving to the record opened above (tests; a new launch).
    void closeProgressRecord();

    // The language code for a setting: codes of the table as they are, "auto" the device's
    // language when the table has it, "en" otherwise.
    [[nodiscard]] static std::string resolveLanguageCode(std::string_view setting,
                                                         std::string_view deviceCode);

    // Applies a language setting ("auto" or a code of the table): false when it is the one in
    // force already. The localization manager reloads only when the resolved code changes.
    bool selectUserLanguage(std::string code);
    // The same, but always loads the language into the localization manager (start-up: an
    // earlier selection may have loaded another one).
    void applyUserLanguage(std::string code);
    // The two-letter code the setting `lang` stands for on this device.
    [[nodiscard]] std::string getCurLanguageStr() const;

    std::unique_ptr<privateInfo> progressRecord;

    // Owns the play field until the scene graph does.
    std::unique_ptr<gameLayer> fieldOwner;

    // The game's members of the progress document's "D" object (opened and closed here).
    void writeJsonData(SaveJsonWriter& writer) const;
    // Every member takes its value or its default; a null pointer changes nothing.
    void resetLoadedJsonData(const SaveJsonValue* value);

private:
    class fieldGlue;

    runFlags runFlags_;
    std::unique_ptr<fieldGlue> fieldGlue_;
    std::string appliedLangCode_;  // the code the localization manager was last loaded for
    int lastBgmPick_ = -1;
    long long lastAnalyticsBucket_ = -1;
    double lastAnalyticsTime_ = -1.0;  // the code the localization manager was last loaded for
};
