#pragma once

#include <cstdint>

namespace engine {

// GL objects whose owners died outside the renderer's frame (or with no context current). The
// GL renderer deletes them at its next frame when they belong to its context generation.
class GLObjectGraveyard {
public:
    enum class Kind { Texture, Framebuffer, Renderbuffer, Program };

    static void bury(Kind kind, uint32_t name, uint64_t generation);
    // Deletes everything of the current generation and forgets older ones (their context is gone).
    static void collect(uint64_t currentGeneration);
};

}  // namespace engine
