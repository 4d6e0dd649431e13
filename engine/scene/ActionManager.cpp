#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/SmallObjectPool.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionList.h"
#include "engine/scene/Node.h"

namespace engine {

struct ActionManager::Element {
    Node* target = nullptr;  // retained while the element exists
    ActionList actions;      // retained; null slots are removed ones awaiting compaction
    std::size_t live = 0;
    bool paused = false;
    bool dead = false;

    // Beside the actions they step, not scattered through the heap.
    static void* operator new(std::size_t size) { return SmallObjectPool::newObject(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        SmallObjectPool::deleteObject(block, size);
    }
};

namespace {

// Marks the manager as updating for a scope: compaction waits and releases are deferred, so
// slots do not move under a walk and an action being stepped stays alive. Nests.
class UpdatingScope {
public:
    explicit UpdatingScope(bool& updating) : _updating(updating), _was(updating) {
        _updating = true;
    }
    ~UpdatingScope() { _updating = _was; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;

private:
    bool& _updating;
    bool _was;
};

}  // namespace

ActionManager* ActionManager::getShared() {
    // Never destroyed: nodes released during static destruction still reach it.
    static ActionManager* shared = new ActionManager();
    return shared;
}

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::elementFor(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        logError("ActionManager::addAction: null action or target ignored");
        return;
    }
    Element* element = elementFor(target);
    if (!element) {
        auto created = std::make_unique<Element>();
        created->target = target;
        created->paused = paused;
        target->retain();
        element = created.get();
        _elements.push_back(std::move(created));
        _byTarget[target] = element;
    } else if (element->dead) {
        // Emptied earlier this frame and not yet compacted: bring it back.
        element->dead = false;
        element->paused = paused;
    }
    if (std::find(element->actions.begin(), element->actions.end(), action) !=
        element->actions.end()) {
        logError("ActionManager::addAction: action already running on this target; ignored");
        return;
    }
    action->retain();
    element->actions.push_back(action);
    ++element->live;
    action->startWithTarget(target);
}

void ActionManager::dropAction(Element& element, std::size_t index, bool stopIt) {
    Action* action = element.actions[index];
    if (!action) return;
    --element.live;
    element.actions[index] = nullptr;
    _needsCompaction = true;
    if (stopIt) {
        // Stopped, not finished: a sequence cut short runs none of its remaining parts. Whatever
        // stop() removes meanwhile waits for the compaction below.
        UpdatingScope updating(_updating);
        action->stop();
    }
    if (_updating) {
        // It may be the action being stepped right now.
        _pendingActionReleases.push_back(action);
    } else {
        action->release();
    }
    if (element.live == 0) element.dead = true;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* element = elementFor(action->getOriginalTarget());
    if (!element) return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it == element->actions.end()) return;
    dropAction(*element, static_cast<std::size_t>(it - element->actions.begin()), true);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Element* element = elementFor(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) {
            dropAction(*element, i, true);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Element* element = elementFor(target);
    if (!element) return;
    UpdatingScope updating(_updating);
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) dropAction(*element, i, true);
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Element* element = elementFor(target);
    if (!element) return;
    // Hold compaction until the walk is over: it would move the slots under us.
    UpdatingScope updating(_updating);
    for (std::size_t i = 0; i < element->actions.size(); ++i) dropAction(*element, i, true);
}

void ActionManager::removeAllActions() {
    // One pass with compaction held, then one compaction: linear in the number of actions.
    {
        UpdatingScope updating(_updating);
        for (std::size_t i = 0; i < _elements.size(); ++i) {
            Element& element = *_elements[i];
            for (std::size_t j = 0; j < element.actions.size(); ++j) dropAction(element, j, true);
        }
    }
    compact();  // waits while an outer update is still walking
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = elementFor(target);
    if (!element) return nullptr;
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = elementFor(target);
    return element ? element->live : 0;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    for (const auto& element : _elements) count += element->live;
    return count;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Element* element = elementFor(target)) element->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* element = elementFor(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = elementFor(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    {
        UpdatingScope updating(_updating);
        const std::size_t elementCount = _elements.size();
        for (std::size_t i = 0; i < elementCount; ++i) {
            Element& element = *_elements[i];
            if (element.dead || element.paused) continue;
            const std::size_t actionCount = element.actions.size();
            for (std::size_t j = 0; j < actionCount; ++j) {
                Action* action = element.actions[j];
                if (!action) continue;
                // The step may stop this very action: while updating, releases wait (see
                // dropAction).
                action->step(dt);
                if (element.actions[j] == action && action->isDone()) {
                    action->stop();
                    if (element.actions[j] == action) dropAction(element, j, false);
                }
                if (element.dead || element.paused) break;
            }
            if (element.live == 0 && !element.dead) {
                element.dead = true;
                _needsCompaction = true;
            }
        }
    }
    compact();
}

void ActionManager::compact() {
    if (!_needsCompaction || _updating) return;
    _needsCompaction = false;
    _releasing.clear();
    for (auto& element : _elements) {
        element->actions.removeNulls();
        if (element->live == 0) element->dead = true;
        if (element->dead) {
            _byTarget.erase(element->target);
            _releasing.push_back(element->target);
        }
    }
    std::erase_if(_elements, [](const auto& e) { return e->dead; });
    // Last: releasing may destroy actions and targets, and a destroyed target calls back into
    // this manager. Swap the lists out first so such calls see consistent state.
    std::vector<Action*> actions;
    actions.swap(_pendingActionReleases);
    std::vector<Node*> targets;
    targets.swap(_releasing);
    for (Action* action : actions) action->release();
    for (Node* target : targets) target->release();
    // Keep the capacity for the next frame.
    actions.clear();
    targets.clear();
    if (_pendingActionReleases.empty()) _pendingActionReleases.swap(actions);
    if (_releasing.empty()) _releasing.swap(targets);
}

}  // namespace engine
