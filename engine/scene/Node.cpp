/*
 * Keeps a tree of reference-counted nodes, turns position, rotation, skew and scale into matrices
 * on demand, and walks the tree to draw it. Geometry setters mark the matrix stale; it is rebuilt
 * when read, and children are sorted when visited. Two static counters link the nodes: one tells
 * readers that the tree changed, the other outdates cached world transforms. Insertion and removal
 * in a running tree drive the enter and exit handlers, which resume and pause the node's timers,
 * actions and listeners. Those services are keyed by the node's address, so the destructor has to
 * unregister it.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/base/SmallObjectPool.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/TargetListeners.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

// Treats 255 as one, so white or full opacity leaves the other factor unchanged. The product is
// formed in unsigned, then the division truncates: 200 * 128 / 255 gives 100.
uint8_t multiplyChannel(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(static_cast<unsigned>(a) * b / 255u);
}

}  // namespace

void* Node::operator new(std::size_t size) {
    return SmallObjectPool::newObject(size);
}

// The destructor is virtual, so the size passed here is that of the object's real type and matches
// the one given to operator new.
void Node::operator delete(void* block, std::size_t size) noexcept {
    SmallObjectPool::deleteObject(block, size);
}

// Types with extended alignment bypass the pool, so the matching delete must bypass it too.
void* Node::operator new(std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
}

void Node::operator delete(void* block, std::size_t /*size*/, std::align_val_t alignment) noexcept {
    // The unsized form: clang before 19 declares sized deallocation only on request.
    ::operator delete(block, alignment);
}

Node::Node() {
    _scheduler = Scheduler::getShared();
    _actionManager = ActionManager::getShared();
}

Node* Node::create() {
    return createWith<Node>();
}

bool Node::init() {
    return true;
}

// Children held by someone else outlive this node, so their parent pointer is cleared before the
// parent's reference is dropped. No exit handler or cleanup() runs for them here. Raising the
// epoch makes survivors recompute world transforms without this parent.
Node::~Node() {
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    if (_userObject) _userObject->release();
    // The listener registry may be absent, hence the null check here and in pause() and resume().
    if (TargetListeners* listeners = TargetListeners::getShared()) {
        listeners->removeEventListenersForTarget(this);
    }
    _actionManager->removeAllActionsFromTarget(this);
    _scheduler->unscheduleAllForTarget(this);
    ++s_sceneGraphVersion;
    ++s_transformEpoch;
}

// --- transform ---------------------------------------------------------------------------------

void Node::markTransformDirty() {
    // The two flags are cleared by different readers: a matrix rebuild clears the first, visit()
    // the second. With one flag, a hit test between two frames would hide the move from the next
    // visit.
    _transformDirty = true;
    _transformUpdated = true;
    ++s_transformEpoch;
}

void Node::setPosition(const Vec2& position) {
    // Skipping an equal value matters beyond this node: the epoch is shared, so a needless bump
    // would outdate the cached world transforms of all nodes.
    if (_position == position) return;
    _position = position;
    markTransformDirty();
}

void Node::setPosition3D(const Vec3& position) {
    setPosition(Vec2{position.x, position.y});
    // Depth takes no part in the 2D matrix, so changing it alone marks nothing stale.
    _positionZ = position.z;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (_anchorPoint == anchor) return;
    _anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (_ignoreAnchorPointForPosition == ignore) return;
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (_contentSize == size) return;
    _contentSize = size;
    markTransformDirty();
    // The hook runs after the new size is stored, and not at all when the size stays equal.
    onContentSizeChanged();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    if (_scaleX == scaleX && _scaleY == scaleY) return;
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    setScale(scaleX, _scaleY);
}
void Node::setScaleY(float scaleY) {
    setScale(_scaleX, scaleY);
}

void Node::setRotation(float degrees) {
    if (_rotation == degrees) return;
    _rotation = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    if (_skewX == degrees) return;
    _skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    if (_skewY == degrees) return;
    _skewY = degrees;
    markTransformDirty();
}

// Composes translate, rotate, skew, scale and anchor shift; the last one concatenated acts first
// on a point. With position (100,50), size 40 x 20 and a centred anchor, the anchor is (20,10) and
// the content corner lands at (80,40). When the anchor is ignored for position, the origin becomes
// (120,60), the corner lands at (100,50), and rotation still pivots on the anchor.
const AffineTransform& Node::getNodeToParentTransform() const {
    if (!_transformDirty) return _transform;
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = _position;
    if (_ignoreAnchorPointForPosition) origin += anchor;

    AffineTransform t{1.f, 0.f, 0.f, 1.f, origin.x, origin.y};
    if (_rotation != 0.f) {
        const float r = _rotation * kDegToRad;
        const float c = std::cos(r);
        const float s = std::sin(r);
        // The sign of the sine makes positive degrees turn clockwise with y pointing up: at 90
        // degrees (1,0) goes to (0,-1).
        t = t.concat(AffineTransform{c, -s, s, c, 0.f, 0.f});
    }
    if (_skewX != 0.f || _skewY != 0.f) {
        t = t.concat(AffineTransform{1.f, std::tan(_skewY * kDegToRad),
                                     std::tan(_skewX * kDegToRad), 1.f, 0.f, 0.f});
    }
    t = t.concat(AffineTransform{_scaleX, 0.f, 0.f, _scaleY, 0.f, 0.f});
    t = t.concat(AffineTransform{1.f, 0.f, 0.f, 1.f, -anchor.x, -anchor.y});
    _transform = t;
    _transformDirty = false;
    return _transform;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

// Recurses to the root and stores the result at each ancestor, so a sibling asked in the same
// epoch stops at the shared parent. The epoch starts at 1 and a node's stamp at 0, which forces
// the first call to compute.
const AffineTransform& Node::getNodeToWorldTransform() const {
    if (_worldEpoch == s_transformEpoch) return _worldTransform;
    const AffineTransform& local = getNodeToParentTransform();
    _worldTransform = _parent ? _parent->getNodeToWorldTransform().concat(local) : local;
    _worldEpoch = s_transformEpoch;
    // The inverse belongs to the previous matrix; it is recomputed when getWorldToNodeTransform()
    // next needs it.
    _worldInverseValid = false;
    return _worldTransform;
}

const AffineTransform& Node::getWorldToNodeTransform() const {
    const AffineTransform& world = getNodeToWorldTransform();
    if (!_worldInverseValid) {
        _worldInverse = world.inverted();
        _worldInverseValid = true;
    }
    return _worldInverse;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// Moves the origin from the content corner to the anchor: for size 40 x 20 and a centred anchor,
// node-space (20,10) becomes (0,0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect(
        Rect{0.f, 0.f, _contentSize.width, _contentSize.height});
}

// --- visibility and colour ---------------------------------------------------------------------

void Node::setVisible(bool visible) {
    if (_visible == visible) return;
    _visible = visible;
    // A hidden node is not visited, so it may have missed an ancestor's one-time change flag.
    // Marking it dirty when shown passes the flag down its subtree on the next visit.
    if (visible) markTransformDirty();
}

void Node::setColor(const Color3B& color) {
    // The node's own colour is kept apart from the displayed one, so repeated cascades start from
    // the exact value and do not add up rounding losses.
    _realColor = color;
    const bool cascade = _parent && _parent->_cascadeColor;
    updateDisplayedColor(cascade ? _parent->_displayedColor : Color3B::WHITE);
}

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    const bool cascade = _parent && _parent->_cascadeOpacity;
    updateDisplayedOpacity(cascade ? _parent->_displayedOpacity : uint8_t{255});
}

// Recomputes this node, lets it react through updateColor(), then goes deeper only while nodes
// cascade; a node that does not cascade ends the walk.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor = Color3B{multiplyChannel(_realColor.r, parentColor.r),
                              multiplyChannel(_realColor.g, parentColor.g),
                              multiplyChannel(_realColor.b, parentColor.b)};
    updateColor();
    if (_cascadeColor) {
        for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
    }
}

// Opacity 128 under a displayed 128 shows as 64; if this node cascades too, a child with opacity
// 255 also shows as 64.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    _displayedOpacity = multiplyChannel(_realOpacity, parentOpacity);
    updateColor();
    if (_cascadeOpacity) {
        for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColor == enabled) return;
    _cascadeColor = enabled;
    // Switching the cascade off passes white, which multiplies as one and returns the children to
    // their own colour.
    const Color3B passed = enabled ? _displayedColor : Color3B::WHITE;
    for (Node* child : _children) child->updateDisplayedColor(passed);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacity == enabled) return;
    _cascadeOpacity = enabled;
    const uint8_t passed = enabled ? _displayedOpacity : uint8_t{255};
    for (Node* child : _children) child->updateDisplayedOpacity(passed);
}

// --- tree --------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // A null child is passed on rather than read, so insertChild() does the logging for all the
    // overloads.
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return insertChild(child, localZOrder);
    // Set before insertion because enter handlers run inside insertChild() and may look the child
    // up by tag.
    child->_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return insertChild(child, localZOrder);
    child->_name = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    if (!child) {
        logError("Node::addChild: null child ignored");
        return;
    }
    if (child == this || child->_parent) {
        logError("Node::addChild: child already has a parent (or is the node itself); ignored");
        return;
    }
    // Walks up from this node. Without the check, an ancestor placed below its own descendant
    // would make visiting and world transforms recurse without end.
    for (const Node* p = _parent; p; p = p->_parent) {
        if (p == child) {
            logError("Node::addChild: adding an ancestor would make a cycle; ignored");
            return;
        }
    }
    child->retain();
    _children.push_back(child);
    child->_parent = this;
    ++s_transformEpoch;
    child->_localZOrder = localZOrder;
    // One counter serves the whole program, so arrival numbers are unique and give equal z-orders
    // a definite order.
    child->_orderOfArrival = ++s_globalOrderOfArrival;
    child->markTransformDirty();
    _reorderChildDirty = true;
    ++s_sceneGraphVersion;

    // Displayed values are settled before onEnter(), so handlers see the colour and opacity the
    // child will have here.
    child->updateDisplayedColor(_cascadeColor ? _displayedColor : Color3B::WHITE);
    child->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : uint8_t{255});

    // A child joining a running tree has no transition to wait for, so both enter steps follow at
    // once. Otherwise they come when this node enters.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// A node that is not a direct child is ignored without a log.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    detachChild(child, static_cast<std::size_t>(it - _children.begin()), cleanup);
}

// Runs the exit handlers while the parent link still exists, then cleans up and unlinks. Without
// cleanup, actions and timers stay registered but paused, and onEnter() resumes them if the child
// is added again.
void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // Keep the child alive through its exit handlers even if they drop other references.
    child->retain();
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // An exit handler may have changed the child list; find the child again.
    if (index >= _children.size() || _children[index] != child) {
        auto it = std::find(_children.begin(), _children.end(), child);
        // A handler already removed the child, and that nested call did the bookkeeping; just the
        // temporary reference is left to drop.
        if (it == _children.end()) {
            child->release();
            return;
        }
        index = static_cast<std::size_t>(it - _children.begin());
    }
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->_parent = nullptr;
    ++s_sceneGraphVersion;
    ++s_transformEpoch;
    // The parent's reference goes at the end of the frame, so a node that removes itself from
    // inside its own callback stays valid until that callback has returned.
    child->autorelease();
    // Balances the retain at the top; the reference handed to autorelease is the parent's.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        logDebug("Node::removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// Taking the last child avoids shifting the others on erase. The list is read afresh on each turn,
// since exit handlers may change it.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!_children.empty()) detachChild(_children.back(), _children.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

// Returns the first match in current list order, so with duplicate tags the result can change
// after a sort.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // An empty name is the default, so searching for it would match an unnamed child.
    if (name.empty()) return nullptr;
    for (Node* child : _children) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this) return;
    child->setLocalZOrder(localZOrder);
}

// Just flags the parent; the sort waits for the next visit, so many changes in a frame cost one
// sort.
void Node::setLocalZOrder(int z) {
    if (_localZOrder == z) return;
    _localZOrder = z;
    _orderOfArrival = ++s_globalOrderOfArrival;
    if (_parent) _parent->_reorderChildDirty = true;
    ++s_sceneGraphVersion;
}

void Node::sortAllChildren() {
    if (!_reorderChildDirty) return;
    // Insertion sort: children are nearly always in order already, and it is stable.
    for (std::size_t i = 1; i < _children.size(); ++i) {
        Node* moving = _children[i];
        std::size_t j = i;
        // Compares z-order first, then arrival. From (0,1), (5,2), (0,3) the third child passes
        // (5,2) and stops behind (0,1), giving (0,1), (0,3), (5,2).
        while (j > 0 && (_children[j - 1]->_localZOrder > moving->_localZOrder ||
                         (_children[j - 1]->_localZOrder == moving->_localZOrder &&
                          _children[j - 1]->_orderOfArrival > moving->_orderOfArrival))) {
            _children[j] = _children[j - 1];
            --j;
        }
        _children[j] = moving;
    }
    _reorderChildDirty = false;
}

void Node::setUserObject(Ref* object) {
    if (object == _userObject) return;
    // Retain before release, in case the old object holds the only other reference to the new one.
    if (object) object->retain();
    if (_userObject) _userObject->release();
    _userObject = object;
}

// --- lifecycle ---------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the callback, so a child added there is entered by insertChild(); the check on
    // the child's running flag below then keeps it from entering twice.
    _running = true;
    if (_onEnterCallback) _onEnterCallback();
    // A handler may add or remove siblings; walk a copy that holds each child.
    std::vector<Node*> children = _children;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        // The parent check skips a child that an earlier sibling's handler removed.
        if (child->_parent == this && !child->_running) child->onEnter();
    }
    for (Node* child : children) child->release();
    // Comes last, so this node's timers, actions and listeners are released after its children
    // have entered.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    if (_onEnterTransitionDidFinishCallback) _onEnterTransitionDidFinishCallback();
    std::vector<Node*> children = _children;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->_parent == this) child->onEnterTransitionDidFinish();
    }
    for (Node* child : children) child->release();
}

// Children are told first and this node's callback runs last, the reverse of the entering side.
void Node::onExitTransitionDidStart() {
    std::vector<Node*> children = _children;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->_parent == this) child->onExitTransitionDidStart();
    }
    for (Node* child : children) child->release();
    if (_onExitTransitionDidStartCallback) _onExitTransitionDidStartCallback();
}

void Node::onExit() {
    // Pausing holds the registrations without removing them, so a node that re-enters picks up
    // where it stopped. Anything scheduled from here on starts paused as well.
    pause();
    _running = false;
    std::vector<Node*> children = _children;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->_parent == this && child->_running) child->onExit();
    }
    for (Node* child : children) child->release();
    if (_onExitCallback) _onExitCallback();
}

// Unlike the enter and exit walks, this one does not check the parent, so a child detached midway
// is still cleaned.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> children = _children;
    for (Node* child : children) child->retain();
    for (Node* child : children) child->cleanup();
    for (Node* child : children) child->release();
}

// --- drawing -----------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    // The change flag accumulates downwards: a move of this node or of an ancestor reaches the
    // whole visited subtree. It is cleared only when visited, so a hidden node keeps it.
    const uint32_t flags = parentFlags | (_transformUpdated ? FLAGS_TRANSFORM_DIRTY : 0u);
    _transformUpdated = false;
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    sortAllChildren();
    // The index carries over from the first loop to the second: with z-orders -1, 0 and 2, the
    // first child is drawn, then this node, then the other two.
    std::size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
        _children[i]->visit(renderer, world, flags);
    }
    draw(renderer, world, flags);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, world, flags);
}

void Node::draw(Renderer& /*renderer*/, const AffineTransform& /*transform*/, uint32_t /*flags*/) {}

// --- scheduling --------------------------------------------------------------------------------

void Node::update(float /*dt*/) {}

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a bare pointer to this node and calls the virtual update(), so it must be
    // unscheduled before the node is gone; the destructor sees to that.
    _scheduler->scheduleUpdate(this, priority, schedulerPaused(), [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    _scheduler->unscheduleUpdate(this);
}

void Node::schedule(SchedulerFunc callback, const std::string& key) {
    schedule(std::move(callback), 0.f, Scheduler::REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(SchedulerFunc callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0.f, key);
}

// The other overloads end here. The key and this node together name the timer, which is how
// unschedule() finds it again.
void Node::schedule(SchedulerFunc callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    _scheduler->schedule(std::move(callback), this, interval, repeat, delay, schedulerPaused(),
                         key);
}

// A repeat count of 0 asks for no runs beyond the first.
void Node::scheduleOnce(SchedulerFunc callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    _scheduler->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return _scheduler->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    _scheduler->unscheduleAllForTarget(this);
}

// --- actions -----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        logError("Node::runAction: null action ignored");
        return nullptr;
    }
    // On a node outside a running scene the action is added paused, and the resume() at the end of
    // onEnter() lets it go. The action comes back to the caller so that it can be kept or tagged.
    _actionManager->addAction(action, this, schedulerPaused());
    return action;
}

void Node::stopAction(Action* action) {
    _actionManager->removeAction(action);
}
void Node::stopAllActions() {
    _actionManager->removeAllActionsFromTarget(this);
}
void Node::stopActionByTag(int tag) {
    _actionManager->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    _actionManager->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return _actionManager->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return _actionManager->getNumberOfRunningActionsInTarget(this);
}

// Affects this node alone, not its children. The stored flag makes timers and actions added during
// the pause start held too.
void Node::pause() {
    _paused = true;
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
    if (TargetListeners* listeners = TargetListeners::getShared()) {
        listeners->pauseEventListenersForTarget(this);
    }
}

void Node::resume() {
    _paused = false;
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
    if (TargetListeners* listeners = TargetListeners::getShared()) {
        listeners->resumeEventListenersForTarget(this);
    }
}

}  // namespace engine
