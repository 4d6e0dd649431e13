/*
 * Queues the names of GL objects so that they can be deleted later, when their context can be
 * used. Owners call bury at any point of their destruction; collect makes the GL calls, so it
 * needs the context to be current. The list is empty after each collect.
 */
#include "engine/render/GLObjectGraveyard.h"

#include <vector>

#include "engine/render/GLFunctions.h"

namespace engine {

namespace {
struct Buried {
    GLObjectGraveyard::Kind kind;
    uint32_t name;
    uint64_t generation;
};
// Never destroyed: caches with static lifetime bury their objects while the process exits,
// possibly after this list would have been torn down.
std::vector<Buried>& graves() {
    static auto* list = new std::vector<Buried>();
    return *list;
}
}  // namespace

void GLObjectGraveyard::bury(Kind kind, uint32_t name, uint64_t generation) {
    // Zero means that no object was made, so owners can bury their name without checking it.
    if (name != 0) graves().push_back({kind, name, generation});
}

void GLObjectGraveyard::collect(uint64_t currentGeneration) {
    auto& list = graves();
    if (list.empty()) return;
    if (glLoaded()) {
        const GLFunctions& f = gl();
        for (const Buried& b : list) {
            // A new context may have given the same number to a live object, so deleting an older
            // name here could destroy that one.
            if (b.generation != currentGeneration) continue;
            const GLuint n = b.name;
            switch (b.kind) {
                case Kind::Texture:
                    f.DeleteTextures(1, &n);
                    break;
                case Kind::Framebuffer:
                    f.DeleteFramebuffers(1, &n);
                    break;
                case Kind::Renderbuffer:
                    f.DeleteRenderbuffers(1, &n);
                    break;
                case Kind::Program:
                    f.DeleteProgram(n);
                    break;
            }
        }
        ENGINE_GL_CHECK("deleting released objects");
    }
    list.clear();
}

}  // namespace engine
