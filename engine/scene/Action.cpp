/*
 * Gives actions their memory and the default behaviour that subclasses override. Ordinary actions
 * come from the small-object pool, over-aligned ones from the global heap, and each delete must
 * match its new.
 */
#include "engine/scene/Action.h"

#include "engine/base/SmallObjectPool.h"

namespace engine {

void* Action::operator new(std::size_t size) {
    return SmallObjectPool::newObject(size);
}

void Action::operator delete(void* block, std::size_t size) noexcept {
    SmallObjectPool::deleteObject(block, size);
}

void* Action::operator new(std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
}

void Action::operator delete(void* block, std::size_t /*size*/,
                             std::align_val_t alignment) noexcept {
    // The unsized form: clang before 19 declares sized deallocation only on request.
    ::operator delete(block, alignment);
}

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() {
    // _originalTarget stays set, as ActionManager::removeAction() finds the action's list through
    // it.
    _target = nullptr;
}

void Action::step(float /*dt*/) {}

void Action::update(float /*t*/) {}

}  // namespace engine
