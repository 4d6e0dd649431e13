#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something a node does over time. The action manager calls startWithTarget() once, then
// step(dt) every frame until isDone(), then stop(). Actions do not retain their target: the
// action manager keeps the node alive while it has actions.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh copy that has not started; null when the action cannot be copied.
    [[nodiscard]] virtual Action* clone() const = 0;
    // The action played backwards; null when there is no meaningful reverse.
    [[nodiscard]] virtual Action* reverse() const = 0;

    [[nodiscard]] virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt);
    // Applies progress t in 0..1.
    virtual void update(float t);

    [[nodiscard]] Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    [[nodiscard]] Node* getOriginalTarget() const { return _originalTarget; }
    void setTag(int tag) { _tag = tag; }
    [[nodiscard]] int getTag() const { return _tag; }

protected:
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
};

}  // namespace engine
