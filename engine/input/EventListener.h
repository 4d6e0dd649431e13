#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of every listener. A listener is registered either with a node (scene-graph priority: the
// node drawn on top hears first) or with a fixed priority (negative before the scene graph,
// positive after). The dispatcher holds a reference while it is registered.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD };

    [[nodiscard]] Type getType() const { return _type; }
    // A disabled listener hears nothing but keeps its place.
    void setEnabled(bool enabled) { _enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return _enabled; }
    // True when its callbacks are set up; the dispatcher refuses listeners that are not.
    [[nodiscard]] virtual bool checkAvailable() const = 0;

    // Dispatcher bookkeeping.
    [[nodiscard]] bool isPaused() const { return _paused; }
    void setPaused(bool paused) { _paused = paused; }
    [[nodiscard]] bool isRegistered() const { return _registered; }
    void setRegistered(bool registered) { _registered = registered; }
    [[nodiscard]] Node* getAssociatedNode() const { return _node; }
    void setAssociatedNode(Node* node) { _node = node; }
    [[nodiscard]] int getFixedPriority() const { return _fixedPriority; }
    void setFixedPriority(int priority) { _fixedPriority = priority; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    Type _type;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    Node* _node = nullptr;  // not retained; the node removes its listeners when it goes
    int _fixedPriority = 0;
};

}  // namespace engine
