#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/actions/ActionList.h"
#include "engine/base/Log.h"
#include "engine/base/SmallObjectPool.h"
#include "engine/scene/Node.h"

namespace engine {

struct ActionManager::Element {
    Node* target = nullptr;  // retained while the element exists
    ActionList actions;      // retained; null slots are removed ones awaiting compaction
    std::size_t live = 0;
    bool paused = false;
    bool dead = false;
    bool firstFitsOneLine = false;  // of actions.front(), for warming it without reading it

    void noteFirst() { firstFitsOneLine = !actions.empty() && actions.front()->fitsOneLine(); }

    // Beside the actions they step, not scattered through the heap.
    static void* operator new(std::size_t size) { return SmallObjectPool::newObject(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        SmallObjectPool::deleteObject(block, size);
    }
};

namespace {

// Stepping is bound by memory latency more than by arithmetic: each target is a chain of
// separate objects (its record, the action list, the action, its current part, ..., the node),
// and one frame walks thousands of them. The chains of the targets ahead of the one being
// stepped are walked one link further every kWarmSpacing targets, each link fetched well before
// it is read, so the fetches of many targets overlap instead of queueing one behind another.
constexpr std::size_t kWarmSpacing = 4;
constexpr std::size_t kWarmLinks = 6;  // record; list and node; action; three parts deep
constexpr std::size_t kWarmDistance = kWarmLinks * kWarmSpacing;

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

inline void warm(const void* address) {
    __builtin_prefetch(address);
}

// An action: the pool keeps a block of up to a cache line within one line and starts larger
// ones on a line, so only a larger action starting on a line needs the next one as well.
inline void warmAction(const void* address, bool fitsOneLine) {
    constexpr std::size_t kLine = SmallObjectPool::kCacheLine;
    warm(address);
    if (!fitsOneLine && reinterpret_cast<std::uintptr_t>(address) % kLine == 0) {
        warm(static_cast<const char*>(address) + kLine);
    }
}

}  // namespace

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
    if (element->actions.size() == 1) element->noteFirst();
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

void ActionManager::warmAhead(std::ptrdiff_t index, std::size_t count) {
    static_assert(kWarmDistance < kWarmRingSize, "the ring holds every target being warmed");
    // Link `link` of the target (kWarmLinks - link) * kWarmSpacing after `index`. Each target's
    // cursor remembers how far its chain has been walked, so a link costs one read, of memory
    // warmed kWarmSpacing targets ago. Nothing read here can have been freed meanwhile: records
    // and actions removed during the update are released only after it.
    for (std::size_t link = 0; link < kWarmLinks; ++link) {
        const std::ptrdiff_t ahead =
            index + static_cast<std::ptrdiff_t>((kWarmLinks - link) * kWarmSpacing);
        if (ahead < 0 || static_cast<std::size_t>(ahead) >= count) continue;
        const auto position = static_cast<std::size_t>(ahead);
        WarmCursor& cursor = _warmRing[position % kWarmRingSize];
        if (link == 0) {
            cursor.element = _elements[position].get();
            cursor.action = nullptr;
            warm(cursor.element);
        } else if (link == 1) {
            warm(cursor.element->actions.begin());
            // The fields that actions change share the node's first line.
            warm(cursor.element->target);
        } else {
            bool fitsOneLine = false;
            if (link == 2) {
                const auto& actions = cursor.element->actions;
                cursor.action = actions.empty() ? nullptr : actions.front();
                fitsOneLine = cursor.element->firstFitsOneLine;
            } else if (cursor.action) {
                fitsOneLine = cursor.action->activePartFitsOneLine();
                cursor.action = cursor.action->getActivePart();
            }
            if (cursor.action) warmAction(cursor.action, fitsOneLine);
        }
    }
}

void ActionManager::update(float dt) {
    _updating = true;
    const std::size_t elementCount = _elements.size();
    // The pipeline starts kWarmDistance targets before the first one.
    for (std::ptrdiff_t i = -static_cast<std::ptrdiff_t>(kWarmDistance); i < 0; ++i) {
        warmAhead(i, elementCount);
    }
    for (std::size_t i = 0; i < elementCount; ++i) {
        warmAhead(static_cast<std::ptrdiff_t>(i), elementCount);
        Element& element = *_elements[i];
        if (element.dead || element.paused) continue;
        const std::size_t actionCount = element.actions.size();
        for (std::size_t j = 0; j < actionCount; ++j) {
            Action* action = element.actions[j];
            if (!action) continue;
            // The step may stop this very action: while updating, releases wait (see dropAction).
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
    _updating = false;
    compact();
}

void ActionManager::compact() {
    if (!_needsCompaction || _updating) return;
    _needsCompaction = false;
    _releasing.clear();
    for (auto& element : _elements) {
        const std::size_t before = element->actions.size();
        element->actions.removeNulls();
        if (element->actions.size() != before) element->noteFirst();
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
