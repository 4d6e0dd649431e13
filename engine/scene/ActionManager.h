#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once per frame (the director schedules it before all game
// updates). Holds a reference to each action and to each target that has actions. Removing an
// unfinished action stops it (stop() runs, so a cut-short sequence goes no further). Actions and
// targets added during a frame start stepping on the next. Removed actions are released at
// once; their slots, and the reference to a target left without actions, go at the end of the
// next update (so removing many targets stays linear, and removal from inside a step is safe).
class ActionManager {
public:
    // The one every node runs its actions on; the director steps it. Never destroyed.
    static ActionManager* getShared();

    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target` at once; paused holds it until resumeTarget().
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();

    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    [[nodiscard]] std::size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    [[nodiscard]] bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Element;

    Element* elementFor(const Node* target) const;
    void dropAction(Element& element, std::size_t index, bool stopIt);
    void compact();

    std::vector<std::unique_ptr<Element>> _elements;  // in order of first action
    std::unordered_map<const Node*, Element*> _byTarget;
    // Reused each frame so compaction does not allocate.
    std::vector<Node*> _releasing;
    std::vector<Action*> _pendingActionReleases;
    bool _updating = false;
    bool _needsCompaction = false;
};

}  // namespace engine
