#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/input/EventListener.h"
#include "engine/scene/TargetListeners.h"

namespace engine {

class Event;
class EventKeyboard;
class EventTouch;
class Node;
class Touch;

// Delivers touch and key events to listeners in priority order: fixed priorities below zero,
// then listeners of nodes from the top-most drawn node down, then fixed priorities above zero
// (equal priorities in the order they were added). Listeners of nodes that are not running or
// are paused hear nothing. Adding or removing listeners from inside a callback is safe: new ones
// join after the current event, removed ones hear nothing more.
class EventDispatcher final : public TargetListeners {
public:
    // The one the view delivers input to and nodes register with. Never destroyed.
    static EventDispatcher* getShared();

    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Both retain the listener. A listener can be registered once; one without callbacks is
    // refused with a log line.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is the scene graph's own and is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void setPriority(EventListener* listener, int fixedPriority);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false) override;
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* node, bool recursive = false) override;
    void resumeEventListenersForTarget(Node* node, bool recursive = false) override;

    void dispatchEvent(Event* event);
    void setEnabled(bool enabled) { _enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return _enabled; }
    [[nodiscard]] std::size_t getListenerCount() const;

private:
    struct ListenerList {
        std::vector<EventListener*> fixed;       // ascending priority, stable
        std::vector<EventListener*> sceneGraph;  // top-most node first
        bool fixedDirty = false;
        bool sceneGraphDirty = false;
        uint64_t seenSceneGraphVersion = ~uint64_t{0};
    };

    static std::size_t indexOf(EventListener::Type type) { return static_cast<std::size_t>(type); }
    [[nodiscard]] static bool isAvailable(const EventListener* listener);
    // Shared checks and bookkeeping of both add functions; node is null for a fixed priority.
    void registerListener(EventListener* listener, Node* node, int fixedPriority);
    void insertListener(EventListener* listener);
    void detachListener(EventListener* listener);
    void refreshOrder(ListenerList& list);
    void assignDrawingOrder(Node* node, uint32_t& counter);
    template <typename Visit>
    void forEachListener(ListenerList& list, Visit&& visit);
    void dispatchTouchEvent(EventTouch& event);
    void dispatchKeyboardEvent(EventKeyboard& event);
    void finishDispatch();

    std::array<ListenerList, 3> _lists;
    std::unordered_map<const Node*, std::vector<EventListener*>> _byNode;
    std::vector<EventListener*> _toAdd;
    std::vector<Touch*> _remainingTouches;  // reused across dispatches
    std::vector<Node*> _roots;
    int _inDispatch = 0;
    bool _needsCleanup = false;
    bool _enabled = true;
};

}  // namespace engine
