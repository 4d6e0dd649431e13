#pragma once

namespace engine {

class Node;

// What a node asks of the event listeners kept on it: they go with it and pause with it. The
// input room sits above the scene: its shared dispatcher implements this and installs itself
// here, so a node never includes it.
class TargetListeners {
public:
    // Null until the shared dispatcher exists; until then no node can have a listener.
    [[nodiscard]] static TargetListeners* getShared();
    static void setShared(TargetListeners* listeners);

    virtual void removeEventListenersForTarget(Node* node, bool recursive = false) = 0;
    virtual void pauseEventListenersForTarget(Node* node, bool recursive = false) = 0;
    virtual void resumeEventListenersForTarget(Node* node, bool recursive = false) = 0;

protected:
    TargetListeners() = default;
    ~TargetListeners() = default;
    TargetListeners(const TargetListeners&) = default;
    TargetListeners& operator=(const TargetListeners&) = default;
};

}  // namespace engine
