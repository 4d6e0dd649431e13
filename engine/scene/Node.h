#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class Action;
class ActionManager;
class Renderer;

// The scene-graph node: a transform, a colour, children ordered by local z-order (ties keep the
// order in which they arrived), and the node's share of the scheduler, the action manager and the
// event dispatcher. Parents own their children (one reference each).
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    // visit() flags: the parent's transform changed since the last visit.
    static constexpr uint32_t FLAGS_TRANSFORM_DIRTY = 1u;

    // Prefer create(); subclasses construct through createWith<T>().
    Node();
    static Node* create();
    virtual bool init();
    ~Node() override;

    // Nodes live in the small-object pool, packed beside each other and their actions: a frame
    // that steps or visits thousands of them then touches few pages.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept;

    // Transform. Rotation and skew are in degrees; positive rotation turns clockwise.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    [[nodiscard]] const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2{x, _position.y}); }
    void setPositionY(float y) { setPosition(Vec2{_position.x, y}); }
    [[nodiscard]] float getPositionX() const { return _position.x; }
    [[nodiscard]] float getPositionY() const { return _position.y; }
    // Depth, for the 3D move actions; a 2D renderer ignores it.
    void setPositionZ(float z) { _positionZ = z; }
    [[nodiscard]] float getPositionZ() const { return _positionZ; }
    void setPosition3D(const Vec3& position);
    [[nodiscard]] Vec3 getPosition3D() const { return {_position.x, _position.y, _positionZ}; }

    // Normalized: (0,0) bottom-left of the content, (1,1) top-right; (0.5,0.5) by default.
    virtual void setAnchorPoint(const Vec2& anchor);
    [[nodiscard]] const Vec2& getAnchorPoint() const { return _anchorPoint; }
    [[nodiscard]] Vec2 getAnchorPointInPoints() const;
    // When set, the position names the bottom-left corner instead of the anchor (scenes, layers).
    void setIgnoreAnchorPointForPosition(bool ignore);
    [[nodiscard]] bool isIgnoreAnchorPointForPosition() const {
        return _ignoreAnchorPointForPosition;
    }

    virtual void setContentSize(const Size& size);
    [[nodiscard]] const Size& getContentSize() const { return _contentSize; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; meaningful when both scales are equal.
    [[nodiscard]] virtual float getScale() const { return _scaleX; }
    [[nodiscard]] float getScaleX() const { return _scaleX; }
    [[nodiscard]] float getScaleY() const { return _scaleY; }

    virtual void setRotation(float degrees);
    [[nodiscard]] float getRotation() const { return _rotation; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    [[nodiscard]] float getSkewX() const { return _skewX; }
    [[nodiscard]] float getSkewY() const { return _skewY; }

    virtual void setVisible(bool visible);
    [[nodiscard]] bool isVisible() const { return _visible; }

    // Colour and opacity. The displayed values are the node's own times its parent's displayed
    // values when the parent cascades them.
    virtual void setColor(const Color3B& color);
    [[nodiscard]] const Color3B& getColor() const { return _realColor; }
    [[nodiscard]] const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void setOpacity(uint8_t opacity);
    [[nodiscard]] uint8_t getOpacity() const { return _realOpacity; }
    [[nodiscard]] uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    void setCascadeColorEnabled(bool enabled);
    [[nodiscard]] bool isCascadeColorEnabled() const { return _cascadeColor; }
    void setCascadeOpacityEnabled(bool enabled);
    [[nodiscard]] bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void updateDisplayedColor(const Color3B& parentColor);
    void updateDisplayedOpacity(uint8_t parentOpacity);

    // Tree. addChild retains the child; a child that already has a parent is refused with a log.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // With cleanup the child's actions and timers stop for good; without, a re-added child goes on.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    [[nodiscard]] Node* getParent() const { return _parent; }
    // In order of arrival until sorted; visiting sorts them by z-order.
    [[nodiscard]] const std::vector<Node*>& getChildren() const { return _children; }
    [[nodiscard]] std::size_t getChildrenCount() const { return _children.size(); }
    [[nodiscard]] Node* getChildByTag(int tag) const;
    [[nodiscard]] Node* getChildByName(const std::string& name) const;
    virtual void reorderChild(Node* child, int localZOrder);
    // Stable sort by (local z-order, order of arrival); cheap when nothing changed.
    void sortAllChildren();

    // A new z-order also counts as a new arrival: the node goes after its equals.
    virtual void setLocalZOrder(int z);
    [[nodiscard]] int getLocalZOrder() const { return _localZOrder; }
    [[nodiscard]] uint64_t getOrderOfArrival() const { return _orderOfArrival; }

    void setTag(int tag) { _tag = tag; }
    [[nodiscard]] int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    [[nodiscard]] const std::string& getName() const { return _name; }
    // Not owned.
    void setUserData(void* data) { _userData = data; }
    [[nodiscard]] void* getUserData() const { return _userData; }
    // Retained until replaced or the node goes.
    void setUserObject(Ref* object);
    [[nodiscard]] Ref* getUserObject() const { return _userObject; }

    // Lifecycle: called when the node joins or leaves a running scene.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    void setOnEnterCallback(std::function<void()> callback) {
        _onEnterCallback = std::move(callback);
    }
    void setOnExitCallback(std::function<void()> callback) {
        _onExitCallback = std::move(callback);
    }
    void setOnEnterTransitionDidFinishCallback(std::function<void()> callback) {
        _onEnterTransitionDidFinishCallback = std::move(callback);
    }
    void setOnExitTransitionDidStartCallback(std::function<void()> callback) {
        _onExitTransitionDidStartCallback = std::move(callback);
    }
    [[nodiscard]] bool isRunning() const { return _running; }
    // Stops actions and timers of this node and all below it.
    virtual void cleanup();

    // Conversions. Node space has its origin at the bottom-left of the content; "AR" variants
    // are relative to the anchor point.
    [[nodiscard]] virtual const AffineTransform& getNodeToParentTransform() const;
    [[nodiscard]] AffineTransform getParentToNodeTransform() const;
    [[nodiscard]] const AffineTransform& getNodeToWorldTransform() const;
    [[nodiscard]] const AffineTransform& getWorldToNodeTransform() const;
    [[nodiscard]] Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    [[nodiscard]] Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle in the parent's space.
    [[nodiscard]] virtual Rect getBoundingBox() const;

    // Drawing: visit() walks the subtree in drawing order (negative z, self, the rest).
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform,
                       uint32_t parentFlags);
    virtual void draw(Renderer& renderer, const AffineTransform& transform, uint32_t flags);

    // Scheduling. Callbacks of a node that is not running wait until it enters.
    virtual void update(float dt);
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SchedulerFunc callback, const std::string& key);
    void schedule(SchedulerFunc callback, float interval, const std::string& key);
    void schedule(SchedulerFunc callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(SchedulerFunc callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    [[nodiscard]] bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Actions. runAction retains the action until it is done or stopped.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] std::size_t getNumberOfRunningActions() const;

    // Holds and releases this node's timers, actions and event listeners together.
    virtual void pause();
    virtual void resume();

    [[nodiscard]] Scheduler* getScheduler() const { return _scheduler; }
    [[nodiscard]] ActionManager* getActionManager() const { return _actionManager; }

    // Bumped by every change of tree shape or order; the event dispatcher re-sorts on change.
    [[nodiscard]] static uint64_t sceneGraphVersion() { return s_sceneGraphVersion; }
    // Drawing-order index written by the event dispatcher's walk; not for game code.
    uint32_t eventOrderIndex = 0;

protected:
    // Hooks for drawing nodes that cache colours or geometry.
    virtual void updateColor() {}
    virtual void onContentSizeChanged() {}
    void markTransformDirty();

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, std::size_t index, bool cleanup);
    [[nodiscard]] bool schedulerPaused() const { return !_running || _paused; }

    static inline uint64_t s_sceneGraphVersion = 0;
    static inline uint64_t s_globalOrderOfArrival = 0;
    // Bumped by any transform or parent change anywhere: cached world transforms stay valid
    // while it holds, so many hit tests in one dispatch share their parents' work.
    static inline uint64_t s_transformEpoch = 1;

    // The flags every setter writes, the position, scale and rotation share the node's first
    // cache line (the pool starts nodes on a line): moving, turning or scaling thousands of
    // nodes a frame then reads one line of each.
    mutable bool _transformDirty = true;
    bool _transformUpdated = true;  // since the last visit
    Vec2 _position;
    float _positionZ = 0.f;
    Vec2 _anchorPoint{0.5f, 0.5f};
    Size _contentSize;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    float _rotation = 0.f;
    float _skewX = 0.f;
    float _skewY = 0.f;

protected:
    std::vector<Node*> _children;
    Node* _parent = nullptr;

private:
    bool _ignoreAnchorPointForPosition = false;
    mutable AffineTransform _transform;
    mutable AffineTransform _worldTransform;
    mutable AffineTransform _worldInverse;
    mutable uint64_t _worldEpoch = 0;
    mutable bool _worldInverseValid = false;

    int _localZOrder = 0;
    uint64_t _orderOfArrival = 0;
    bool _reorderChildDirty = false;
    int _tag = INVALID_TAG;
    std::string _name;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;

    bool _visible = true;
    bool _running = false;
    bool _paused = false;
    Color3B _realColor;
    Color3B _displayedColor;
    uint8_t _realOpacity = 255;
    uint8_t _displayedOpacity = 255;
    bool _cascadeColor = false;
    bool _cascadeOpacity = false;

    std::function<void()> _onEnterCallback;
    std::function<void()> _onExitCallback;
    std::function<void()> _onEnterTransitionDidFinishCallback;
    std::function<void()> _onExitTransitionDidStartCallback;

    Scheduler* _scheduler = nullptr;  // the director's; outlives every node
    ActionManager* _actionManager = nullptr;
};

}  // namespace engine
