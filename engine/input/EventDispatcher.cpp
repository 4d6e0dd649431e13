/*
 * Delivers touch and keyboard events to registered listeners: negative fixed priorities first,
 * then scene-graph listeners from the topmost drawn node down, then positive fixed priorities.
 * Registration takes one reference on a listener, and its removal gives that back. While an event
 * is being delivered, additions wait in _toAdd and removals only clear the registered flag;
 * finishDispatch() applies both when the outermost dispatch ends. Sorting is lazy: changes mark a
 * list dirty, and the next dispatch that is not nested puts it in order.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/EventTouch.h"
#include "engine/scene/Node.h"
#include "engine/scene/TargetListeners.h"

namespace engine {

EventDispatcher* EventDispatcher::getShared() {
    // Never destroyed: nodes released during static destruction still reach it.
    static EventDispatcher* shared = [] {
        auto* dispatcher = new EventDispatcher();
        // Part of the one-time initialiser, so the hook is set when the dispatcher is first asked
        // for and not before.
        TargetListeners::setShared(dispatcher);
        return dispatcher;
    }();
    return shared;
}

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // With a nonzero depth, removal would be left to a finishDispatch() that no longer comes, and
    // the listeners would keep their references.
    _inDispatch = 0;
    removeAllEventListeners();
}

// Asked again right before each callback, so a listener that an earlier callback removed, disabled
// or paused is skipped within the same event. A listener tied to a node also needs that node to be
// running; a fixed-priority one depends on its flags alone.
bool EventDispatcher::isAvailable(const EventListener* listener) {
    if (!listener->isRegistered() || !listener->isEnabled() || listener->isPaused()) return false;
    const Node* node = listener->getAssociatedNode();
    return !node || node->isRunning();
}

// --- registration ------------------------------------------------------------------------------

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        logError("EventDispatcher: null listener or node ignored");
        return;
    }
    registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    // forEachListener() places the scene graph between the negative and the positive priorities,
    // so 0 has no place among the fixed ones.
    if (fixedPriority == 0) {
        logError("EventDispatcher: fixed priority 0 belongs to the scene graph; ignored");
        return;
    }
    registerListener(listener, nullptr, fixedPriority);
}

// Common path of both ways to register. A null node marks a fixed-priority listener, and
// insertListener() later picks the list by that alone.
void EventDispatcher::registerListener(EventListener* listener, Node* node, int fixedPriority) {
    if (!listener) {
        logError("EventDispatcher: null listener ignored");
        return;
    }
    if (listener->isRegistered()) {
        logError("EventDispatcher: listener is already registered; ignored");
        return;
    }
    if (!listener->checkAvailable()) {
        logError("EventDispatcher: listener has no callbacks; ignored");
        return;
    }
    // This reference keeps the listener alive until it is removed, even if its creator lets go of
    // it.
    listener->retain();
    listener->setRegistered(true);
    listener->setAssociatedNode(node);
    listener->setFixedPriority(fixedPriority);
    // A pause left from an earlier registration does not carry over. Equally, a listener added to
    // a node whose listeners are already paused starts unpaused.
    listener->setPaused(false);
    // Listeners added while an event is being delivered join after it.
    if (_inDispatch > 0) {
        _toAdd.push_back(listener);
    } else {
        insertListener(listener);
    }
}

void EventDispatcher::insertListener(EventListener* listener) {
    ListenerList& list = _lists[indexOf(listener->getType())];
    if (Node* node = listener->getAssociatedNode()) {
        list.sceneGraph.push_back(listener);
        list.sceneGraphDirty = true;
        // This index lets removal, pausing and resuming find a node's listeners without searching
        // every list.
        _byNode[node].push_back(listener);
    } else {
        list.fixed.push_back(listener);
        list.fixedDirty = true;
    }
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    if (!listener || !listener->isRegistered() || listener->getAssociatedNode()) return;
    if (fixedPriority == 0) {
        logError("EventDispatcher::setPriority: 0 belongs to the scene graph; ignored");
        return;
    }
    listener->setFixedPriority(fixedPriority);
    // Only marks the list. A change made during a delivery keeps the flag set until the next
    // dispatch that is not nested, where refreshOrder() sorts.
    _lists[indexOf(listener->getType())].fixedDirty = true;
}

// Erases from the lists, so it must not run while a dispatch is walking them;
// removeEventListener() and finishDispatch() see to that.
void EventDispatcher::detachListener(EventListener* listener) {
    ListenerList& list = _lists[indexOf(listener->getType())];
    std::erase(list.fixed, listener);
    std::erase(list.sceneGraph, listener);
    if (Node* node = listener->getAssociatedNode()) {
        auto it = _byNode.find(node);
        if (it != _byNode.end()) {
            std::erase(it->second, listener);
            if (it->second.empty()) _byNode.erase(it);
        }
    }
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
        // Claims are dropped so that a listener registered again later does not go on following an
        // old touch.
        static_cast<EventListenerTouchOneByOne*>(listener)->unclaimAll();
    }
    // Cleared only now, since the lookup in _byNode above needs the node.
    listener->setAssociatedNode(nullptr);
    // Must stay last, because this may delete the listener.
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->isRegistered()) return;
    // Takes effect at once: isAvailable() rejects the listener for the rest of the event, even if
    // it stays in its list for now.
    listener->setRegistered(false);
    auto pending = std::find(_toAdd.begin(), _toAdd.end(), listener);
    // A waiting listener was never put into a list or into _byNode, so dropping it here is enough,
    // even during a dispatch.
    if (pending != _toAdd.end()) {
        _toAdd.erase(pending);
        listener->setAssociatedNode(nullptr);
        listener->release();
        return;
    }
    if (_inDispatch > 0) {
        _needsCleanup = true;
    } else {
        detachListener(listener);
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    auto it = _byNode.find(node);
    if (it != _byNode.end()) {
        // Works on a copy, because detaching erases from this very vector and removes the map
        // entry once it is empty.
        std::vector<EventListener*> listeners = it->second;
        for (EventListener* listener : listeners) removeEventListener(listener);
    }
    std::vector<EventListener*> pending;
    // _byNode does not know listeners that are still waiting, so they are searched for here. They
    // are collected first because removal erases from _toAdd.
    for (EventListener* listener : _toAdd) {
        if (listener->getAssociatedNode() == node) pending.push_back(listener);
    }
    for (EventListener* listener : pending) removeEventListener(listener);
    if (recursive) {
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
    }
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    ListenerList& list = _lists[indexOf(type)];
    // Copied for the same reason as above: each removal may change the original lists. Those
    // already marked as removed are ignored by removeEventListener().
    std::vector<EventListener*> listeners = list.fixed;
    listeners.insert(listeners.end(), list.sceneGraph.begin(), list.sceneGraph.end());
    for (EventListener* listener : _toAdd) {
        if (listener->getType() == type) listeners.push_back(listener);
    }
    for (EventListener* listener : listeners) removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
    for (std::size_t i = 0; i < _lists.size(); ++i) {
        // Relies on list number i belonging to the listener type with value i, so the enum and the
        // array must stay in step.
        removeEventListenersForType(static_cast<EventListener::Type>(i));
    }
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    if (auto it = _byNode.find(node); it != _byNode.end()) {
        for (EventListener* listener : it->second) listener->setPaused(true);
    }
    // Waiting listeners are paused as well, otherwise they would join unpaused after the current
    // event.
    for (EventListener* listener : _toAdd) {
        if (listener->getAssociatedNode() == node) listener->setPaused(true);
    }
    if (recursive) {
        for (Node* child : node->getChildren()) pauseEventListenersForTarget(child, true);
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    if (auto it = _byNode.find(node); it != _byNode.end()) {
        for (EventListener* listener : it->second) listener->setPaused(false);
    }
    for (EventListener* listener : _toAdd) {
        if (listener->getAssociatedNode() == node) listener->setPaused(false);
    }
    if (recursive) {
        for (Node* child : node->getChildren()) resumeEventListenersForTarget(child, true);
    }
}

std::size_t EventDispatcher::getListenerCount() const {
    std::size_t count = 0;
    for (const ListenerList& list : _lists) {
        // A listener removed during a dispatch stays in its list until cleanup, so the flag is
        // checked instead of adding up sizes.
        for (const EventListener* l : list.fixed) count += l->isRegistered() ? 1 : 0;
        for (const EventListener* l : list.sceneGraph) count += l->isRegistered() ? 1 : 0;
    }
    for (const EventListener* l : _toAdd) count += l->isRegistered() ? 1 : 0;
    return count;
}

// --- ordering ----------------------------------------------------------------------------------

void EventDispatcher::assignDrawingOrder(Node* node, uint32_t& counter) {
    // Same walk as drawing: negative z-orders, the node itself, the rest.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Depends on the sort above: the loop stops at the first child whose z-order is not negative,
    // and the last loop goes on from there.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        assignDrawingOrder(children[i], counter);
    }
    // For a node with leaf children at z -1, 0 and 2 and the counter at 1, the children get 1, 3
    // and 4 and the node itself 2. Events then reach z 2 first, then z 0, the node, and z -1.
    node->eventOrderIndex = counter++;
    for (; i < children.size(); ++i) assignDrawingOrder(children[i], counter);
}

void EventDispatcher::refreshOrder(ListenerList& list) {
    if (_inDispatch > 0) return;  // an outer dispatch is walking these lists
    if (list.fixedDirty) {
        // Stable, so listeners of equal priority stay in the order they were added.
        std::stable_sort(list.fixed.begin(), list.fixed.end(),
                         [](const EventListener* a, const EventListener* b) {
                             return a->getFixedPriority() < b->getFixedPriority();
                         });
        list.fixedDirty = false;
    }
    const uint64_t version = Node::sceneGraphVersion();
    // The walk below visits whole trees, so it is skipped unless this list or the scene graph
    // changed since the last sort. Each list remembers the version it was sorted for.
    if (list.sceneGraph.empty() ||
        (!list.sceneGraphDirty && list.seenSceneGraphVersion == version)) {
        return;
    }
    _roots.clear();
    for (EventListener* listener : list.sceneGraph) {
        Node* root = listener->getAssociatedNode();
        // A node that is not running adds no root and may keep an old index. Where its listener
        // ends up does not matter while isAvailable() rejects it.
        if (!root || !root->isRunning()) continue;
        while (root->getParent()) root = root->getParent();
        if (std::find(_roots.begin(), _roots.end(), root) == _roots.end()) _roots.push_back(root);
    }
    // One counter runs through all the roots, so indexes from different trees never collide, and a
    // later root ranks above an earlier one.
    uint32_t counter = 1;
    for (Node* root : _roots) assignDrawingOrder(root, counter);
    // Highest index first: what is drawn last lies on top and gets the event first. Listeners on
    // the same node keep their relative order.
    std::stable_sort(list.sceneGraph.begin(), list.sceneGraph.end(),
                     [](const EventListener* a, const EventListener* b) {
                         return a->getAssociatedNode()->eventOrderIndex >
                                b->getAssociatedNode()->eventOrderIndex;
                     });
    list.sceneGraphDirty = false;
    // Sorting touched no node, so the version still stands.
    list.seenSceneGraphVersion = Node::sceneGraphVersion();
}

// The visitor returns true to end the walk. Unavailable listeners are passed over without being
// visited.
template <typename Visit>
void EventDispatcher::forEachListener(ListenerList& list, Visit&& visit) {
    // Indexes, not iterators: nothing is inserted during dispatch, but stay defensive.
    std::size_t i = 0;
    for (; i < list.fixed.size() && list.fixed[i]->getFixedPriority() < 0; ++i) {
        if (isAvailable(list.fixed[i]) && visit(list.fixed[i])) return;
    }
    for (std::size_t j = 0; j < list.sceneGraph.size(); ++j) {
        if (isAvailable(list.sceneGraph[j]) && visit(list.sceneGraph[j])) return;
    }
    // Continues with the i of the first loop: for sorted priorities -2, -1 and 3 that loop stops
    // at 2, so only the 3 is left to visit here.
    for (; i < list.fixed.size(); ++i) {
        if (isAvailable(list.fixed[i]) && visit(list.fixed[i])) return;
    }
}

// --- dispatch ----------------------------------------------------------------------------------

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event || !_enabled) return;
    // The type tag alone decides the cast, so an event must carry the type that matches its class.
    switch (event->getType()) {
        case Event::Type::TOUCH:
            dispatchTouchEvent(static_cast<EventTouch&>(*event));
            break;
        case Event::Type::KEYBOARD:
            dispatchKeyboardEvent(static_cast<EventKeyboard&>(*event));
            break;
    }
}

// Offers each touch to the one-by-one listeners first, then hands whatever was not swallowed to
// the all-at-once listeners as one group.
void EventDispatcher::dispatchTouchEvent(EventTouch& event) {
    ListenerList& oneByOne = _lists[indexOf(EventListener::Type::TOUCH_ONE_BY_ONE)];
    ListenerList& allAtOnce = _lists[indexOf(EventListener::Type::TOUCH_ALL_AT_ONCE)];
    refreshOrder(oneByOne);
    refreshOrder(allAtOnce);
    // A nested dispatch must not clobber the outer one's list of touches.
    std::vector<Touch*> nestedTouches;
    std::vector<Touch*>& remaining = _inDispatch > 0 ? nestedTouches : _remainingTouches;
    // Raised only after refreshOrder(), which does nothing at a nonzero depth, and after the
    // choice of vector, which depends on the depth before this dispatch.
    ++_inDispatch;

    const EventTouch::EventCode code = event.getEventCode();
    // A copy, so that swallowed touches can be taken out while the loop below walks the event's
    // own list.
    remaining.assign(event.getTouches().begin(), event.getTouches().end());
    const bool ending =
        code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;

    if (!oneByOne.fixed.empty() || !oneByOne.sceneGraph.empty()) {
        for (Touch* touch : event.getTouches()) {
            bool swallowed = false;
            forEachListener(oneByOne, [&](EventListener* base) {
                auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
                event.setCurrentTarget(listener->getAssociatedNode());
                bool claimed = false;
                switch (code) {
                    case EventTouch::EventCode::BEGAN:
                        if (listener->onTouchBegan && listener->onTouchBegan(touch, &event)) {
                            claimed = true;
                            // The callback may have removed its own listener, which then gets no
                            // claim. The touch still counts as claimed and can be swallowed.
                            if (listener->isRegistered()) listener->claim(touch);
                        }
                        break;
                    case EventTouch::EventCode::MOVED:
                        // Only a listener that accepted the touch at BEGAN hears of its later
                        // phases.
                        if (listener->hasClaimed(touch)) {
                            claimed = true;
                            if (listener->onTouchMoved) listener->onTouchMoved(touch, &event);
                        }
                        break;
                    case EventTouch::EventCode::ENDED:
                    case EventTouch::EventCode::CANCELLED:
                        if (listener->hasClaimed(touch)) {
                            claimed = true;
                            // The reference outlives the call even if the callback removes its
                            // listener, since the release waits for finishDispatch().
                            const auto& callback = code == EventTouch::EventCode::ENDED
                                                       ? listener->onTouchEnded
                                                       : listener->onTouchCancelled;
                            if (callback) callback(touch, &event);
                            listener->unclaim(touch);
                        }
                        break;
                }
                // Tested before swallowing. Nothing is lost by leaving swallowed false, because a
                // stopped event does not reach the all-at-once listeners either.
                if (event.isStopped()) return true;
                if (claimed && listener->isSwallowTouches()) {
                    // Ends the walk for this touch only; the event's other touches are still
                    // offered to every listener in turn.
                    swallowed = true;
                    return true;
                }
                return false;
            });
            // With touches A and B and A swallowed, the all-at-once listeners receive only B.
            if (swallowed) std::erase(remaining, touch);
            if (event.isStopped()) break;
        }
        // This also covers listeners the walk never reached because another one stopped the event
        // or swallowed the touch.
        if (ending) {
            // A listener that was paused mid-touch must not keep following a finished touch.
            for (EventListener* l : oneByOne.fixed) {
                for (Touch* t : event.getTouches())
                    static_cast<EventListenerTouchOneByOne*>(l)->unclaim(t);
            }
            for (EventListener* l : oneByOne.sceneGraph) {
                for (Touch* t : event.getTouches())
                    static_cast<EventListenerTouchOneByOne*>(l)->unclaim(t);
            }
        }
    }

    if (!remaining.empty() && !event.isStopped() &&
        (!allAtOnce.fixed.empty() || !allAtOnce.sceneGraph.empty())) {
        forEachListener(allAtOnce, [&](EventListener* base) {
            auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
            event.setCurrentTarget(listener->getAssociatedNode());
            const auto& callback = code == EventTouch::EventCode::BEGAN   ? listener->onTouchesBegan
                                   : code == EventTouch::EventCode::MOVED ? listener->onTouchesMoved
                                   : code == EventTouch::EventCode::ENDED
                                       ? listener->onTouchesEnded
                                       : listener->onTouchesCancelled;
            // One call carries the whole group, unlike the one-by-one callbacks, which get a
            // single touch each.
            if (callback) callback(remaining, &event);
            return event.isStopped();
        });
    }
    // The member vector keeps its capacity for the next event but no touch pointers.
    remaining.clear();
    finishDispatch();
}

// Keys have no claims or swallowing: every available listener is called until one stops the event.
void EventDispatcher::dispatchKeyboardEvent(EventKeyboard& event) {
    ListenerList& list = _lists[indexOf(EventListener::Type::KEYBOARD)];
    refreshOrder(list);
    ++_inDispatch;
    forEachListener(list, [&](EventListener* base) {
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        event.setCurrentTarget(listener->getAssociatedNode());
        const auto& callback = event.isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback) callback(event.getKeyCode(), &event);
        return event.isStopped();
    });
    finishDispatch();
}

void EventDispatcher::finishDispatch() {
    // Only the outermost dispatch may change the lists, as the outer walks are still using them
    // when a nested one ends.
    if (--_inDispatch > 0) return;
    if (_needsCleanup) {
        _needsCleanup = false;
        // Collected first, because detachListener() erases from the lists being scanned.
        std::vector<EventListener*> gone;
        for (ListenerList& list : _lists) {
            for (EventListener* l : list.fixed) {
                if (!l->isRegistered()) gone.push_back(l);
            }
            for (EventListener* l : list.sceneGraph) {
                if (!l->isRegistered()) gone.push_back(l);
            }
        }
        for (EventListener* listener : gone) detachListener(listener);
    }
    if (!_toAdd.empty()) {
        std::vector<EventListener*> adding;
        adding.swap(_toAdd);
        // Inserting marks the list dirty, so the newcomers are sorted into place before the next
        // event is delivered.
        for (EventListener* listener : adding) insertListener(listener);
    }
}

}  // namespace engine
