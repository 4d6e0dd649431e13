#pragma once

#include <array>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Vec2.h"
#include "game/play/model/fieldContext.h"
#include "game/play/model/fieldEffect.h"
#include "game/play/model/runFlags.h"
#include "game/play/model/runStats.h"

class basePanel;
class spBlockLine;
class spSnake;
class spTimerPanel;

// The play field of one run: the panels of block lines (three, more on screens too tall for
// three to reach above the top edge), the snakes, the score and the timers. One frame of play
// is one update(). Everything it reads from outside comes in its fieldContext.
class gameLayer {
public:
    static gameLayer* _this;  // the live play field; the cells reach it through here

    static constexpr int MAX_SNAKES = 5;
    static constexpr float PANEL_HEIGHT = 768.0f;
    // A panel whose bottom falls below this goes to the top of the others and is rebuilt.
    static constexpr float PANEL_RECYCLE_Y = -968.0f;
    // Panels enough that, whenever one is about to be recycled, the lines reach above the top
    // edge of a screen this high: three up to a design height of 1335.
    [[nodiscard]] static size_t panelCountFor(float screenHeight);
    // Touches count in steps of 1/8 design unit: far finer than a finger, and coarse enough that
    // the window's scale, which differs from screen to screen, never reaches the rules.
    static constexpr float TOUCH_STEPS = 8.0f;
    [[nodiscard]] static float touchStep(float x);

    gameLayer();
    gameLayer(const gameLayer&) = delete;
    gameLayer& operator=(const gameLayer&) = delete;
    ~gameLayer();

    static std::unique_ptr<gameLayer> create(fieldContext context = {});
    bool init(fieldContext context = {});

    // What the field was made with (the flags and the clock filled in when none came).
    [[nodiscard]] const fieldContext& context() const { return context_; }
    [[nodiscard]] runFlags& flags() const { return *context_.flags; }

    engine::Vec2 lastTouchPos;
    bool touching = false;
    int touchId = -1;
    std::vector<std::unique_ptr<basePanel>> panels;  // bottom first at the start
    std::list<spSnake*> snakes;     // live snakes in creation order; owned through `children`
    std::list<spSnake*> newSnakes;  // made by the snake item during this frame
    spSnake* deadSnake = nullptr;   // the last snake that died, kept for a continue
    std::list<spSnake*> flyingFoods;
    bool tutorialShown = false;
    engine::Vec2 tutorialPosition;
    unsigned long long score = 0;
    float speed = 300.0f;
    float elapsed = 0.0f;
    float swipeDx = 0.0f;
    float scrollDy = 0.0f;
    float headLineY = 0.0f;
    float topLimitY = 0.0f;
    bool paused = false;
    runStats stats;
    std::map<int, int> effectsPlayed;  // sound effect id -> times played
    // What the last frame showed; cleared when the next frame starts, so a field that nobody
    // draws does not pile them up.
    std::vector<fieldEffect> effects;
    // Where the sound effects go; none: silent (balance runs, tests).
    std::function<void(int)> soundPlayer;

    void makeInitBlocks();
    void makeSnake();
    void addSnake(spSnake* from, bool now);
    void update(float dt);

    bool onTouchBegan(int id, const engine::Vec2& location);
    void onTouchMoved(int id, const engine::Vec2& location);
    void onTouchEnded(int id, const engine::Vec2& location);

    void addScore(int n);
    void bomeFire(spBlockLine* line, const engine::Vec2& pos);
    void changeAllFood(spBlockLine* line);
    void addJewel(const engine::Vec2& pos);
    bool moveDownBasePanel(float dy);
    float calcSnakeXOrder(std::list<spSnake*>& list);
    void gamePause();
    void gameContinue();

    // Hooks of the cells and snakes: effects, sounds and the run's statistics.
    void onBlockBroken(const engine::Vec2& worldPos);
    void onHeadRemoved(const engine::Vec2& worldPos, int skin, int variant);
    void onFoodEaten(int parts);
    void onItemTaken(int type);
    void playEffect(int soundId);
    // The field takes a food visual that the magnet pulled out of its cell.
    spSnake* adoptFlyingFood(std::unique_ptr<spSnake> food);
    [[nodiscard]] size_t liveSnakeCount() const { return snakes.size() + newSnakes.size(); }
    [[nodiscard]] size_t childSnakeCount() const { return children.size(); }
    [[nodiscard]] spTimerPanel* getTimerPanel() const { return timerPanel.get(); }

private:
    // The lowest and highest head after the snakes moved (2000 and 0 when none is left).
    struct headSpan {
        float low = 2000.0f;
        float high = 0.0f;
    };

    // The steps of one frame, in order.
    float climbOfFrame(float dt);  // speeds up and gives this frame's climb
    std::vector<engine::Vec2> formationMoves(float dist, float dt);
    headSpan moveSnakes(const std::vector<engine::Vec2>& moves);
    void scrollField(float dist, const headSpan& heads);
    void flyFoods(float dt);
    // After the snake left its list: its death shows and is heard, and it leaves the field unless
    // it was the last one, which stays emptied for a continue.
    void removeDeadSnake(spSnake* snake);

    spSnake* addChild(std::unique_ptr<spSnake> snake);
    void removeChild(spSnake* snake);
    // Every snake re-reads its cell after lines were rebuilt; the kept dead snake forgets them.
    void refreshSnakeCells(bool geometryOnly);
    void requestGameOver();

    std::list<std::unique_ptr<spSnake>> children;
    std::unique_ptr<spTimerPanel> timerPanel;
    fieldContext context_;
    runFlags ownFlags_;  // used when the context brings none
};
