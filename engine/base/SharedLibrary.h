#pragma once

#include <string>

namespace engine {

// A shared library opened when it is first needed instead of linked with the program, so a
// start neither maps nor links it. It stays open: what it runs (transfers, a mixing thread,
// connections) may last until the process ends.
class SharedLibrary {
public:
    // `soname` is the runtime's own name, the one a development link would have recorded.
    explicit SharedLibrary(const char* soname);

    [[nodiscard]] bool isOpen() const { return _handle != nullptr; }
    // Why the library could not be opened, or the first function it lacks.
    [[nodiscard]] const std::string& error() const { return _error; }

    // Looks `name` up into `out`; false, with error() naming it, when the library lacks it.
    template <typename F>
    bool take(const char* name, F& out) {
        out = reinterpret_cast<F>(lookup(name));
        return out != nullptr;
    }

private:
    void* lookup(const char* name);

    void* _handle = nullptr;
    std::string _error;
};

}  // namespace engine
