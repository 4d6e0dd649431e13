#include "engine/base/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* soname) {
    // Lazily bound: of a library like libcurl and all it brings, the few functions we call are
    // resolved when first called, not every symbol of every dependency at once.
    _handle = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
    if (!_handle) {
        const char* why = dlerror();
        _error = why ? why : std::string(soname) + " cannot be loaded";
    }
}

void* SharedLibrary::lookup(const char* name) {
    void* symbol = _handle ? dlsym(_handle, name) : nullptr;
    if (!symbol && _error.empty()) _error = std::string("it lacks ") + name;
    return symbol;
}

}  // namespace engine
