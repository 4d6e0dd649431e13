#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds objects whose release is deferred to the end of the frame. The director drains the
// pool once per frame, after drawing.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases everything added so far; objects added while draining wait for the next drain.
    void clear();
    [[nodiscard]] bool contains(const Ref* object) const;
    [[nodiscard]] std::size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

}  // namespace engine
