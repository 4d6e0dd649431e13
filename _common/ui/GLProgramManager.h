#pragma once

#include <map>
#include <string>

#include "_common/Singleton.h"

namespace engine {
class GLProgram;
}

// Programs built from source texts the caller keeps alive, shared by the identity of those
// texts and a number. Emptied when the application goes to the background; the next request
// builds the program again.
class GLProgramManager : public Singleton<GLProgramManager> {
public:
    // Null when either source is null or the program does not build.
    engine::GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource,
                                            unsigned int number);
    // Releases every program (in key order) and empties the map.
    void releaseAll();

    [[nodiscard]] size_t size() const { return _programs.size(); }
    // The key of a pair of source texts and a number; addresses are written at full pointer
    // width so two texts never share a key.
    [[nodiscard]] static std::string makeKey(const void* vertexSource, const void* fragmentSource,
                                             unsigned int number);

private:
    friend class Singleton<GLProgramManager>;
    GLProgramManager() = default;

    std::map<std::string, engine::GLProgram*> _programs;  // one reference each
};
