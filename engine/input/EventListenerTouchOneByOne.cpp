/*
 * Keeps the list of touches a listener has claimed, holding one reference for each entry, so a
 * touch stays alive while it is followed.
 */
#include "engine/input/EventListenerTouchOneByOne.h"

#include <algorithm>

#include "engine/input/Touch.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createWith<EventListenerTouchOneByOne>();
}

EventListenerTouchOneByOne::~EventListenerTouchOneByOne() {
    unclaimAll();
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(_claimedTouches.begin(), _claimedTouches.end(), touch) !=
           _claimedTouches.end();
}

// Null and repeated claims are ignored, which keeps one reference per entry.
void EventListenerTouchOneByOne::claim(Touch* touch) {
    if (!touch || hasClaimed(touch)) return;
    touch->retain();
    _claimedTouches.push_back(touch);
}

void EventListenerTouchOneByOne::unclaim(Touch* touch) {
    // Matching is by pointer, not touch id; an unclaimed touch is left alone, so no reference is
    // dropped twice.
    auto it = std::find(_claimedTouches.begin(), _claimedTouches.end(), touch);
    if (it == _claimedTouches.end()) return;
    _claimedTouches.erase(it);
    touch->release();
}

void EventListenerTouchOneByOne::unclaimAll() {
    std::vector<Touch*> claimed;
    // The member list is emptied before any release, so it never holds a released touch.
    claimed.swap(_claimedTouches);
    for (Touch* touch : claimed) touch->release();
}

}  // namespace engine
