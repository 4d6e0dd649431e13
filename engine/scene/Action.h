#pragma once

// The action base and its manager live with the node that runs them; the actions room, which
// only moves nodes, sits above the scene.

#include <cstddef>
#include <new>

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

    // Actions live in the small-object pool: a frame steps thousands of them, and packed
    // together they share cache lines and pages.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept;

protected:
    Action() = default;

    // First, so that it fills the space after the reference count: the fields a step reads,
    // through those of the interval actions, then fit the first cache line of the object.
    int _tag = INVALID_TAG;
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    // Set by the interval and instant actions; kept here, where it fills the space after the
    // pointers, so that the fields of those actions stay on the object's first line.
    bool _done = false;
};

}  // namespace engine
