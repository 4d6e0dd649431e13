#pragma once

#include <functional>
#include <vector>

#include "engine/input/EventListener.h"

namespace engine {

class Event;
class Touch;

// Hears touches one at a time. A touch belongs to the listener whose onTouchBegan returned true;
// only that listener hears its moves and its end. With swallowing on, a claimed touch reaches no
// listener after this one.
class EventListenerTouchOneByOne : public EventListener {
public:
    using TouchBeganCallback = std::function<bool(Touch*, Event*)>;
    using TouchCallback = std::function<void(Touch*, Event*)>;

    static EventListenerTouchOneByOne* create();
    bool init() { return true; }
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    ~EventListenerTouchOneByOne() override;

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    [[nodiscard]] bool isSwallowTouches() const { return _swallowTouches; }
    [[nodiscard]] bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

    TouchBeganCallback onTouchBegan;
    TouchCallback onTouchMoved;
    TouchCallback onTouchEnded;
    TouchCallback onTouchCancelled;

    // Touches this listener claimed and still follows (retained).
    [[nodiscard]] bool hasClaimed(const Touch* touch) const;
    void claim(Touch* touch);
    void unclaim(Touch* touch);
    void unclaimAll();

private:
    bool _swallowTouches = false;
    std::vector<Touch*> _claimedTouches;
};

}  // namespace engine
