#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The one way the program writes a file. Only a regular file (or nothing) at the path is ever
// written: a symbolic link, folder, device, pipe or socket there is refused with one log line,
// so a planted link cannot carry the game's bytes to another file.
class FileWriter {
public:
    FileWriter() = delete;

    // Replaces `path` as a whole or not at all: the bytes go to a new temporary file in the same
    // folder, flushed to storage (unless `syncToStorage` is false), renamed over the old file,
    // and the folder is flushed too. A crash at any moment leaves the old or the new content.
    static bool replace(const std::string& path, const void* data, size_t size,
                        bool syncToStorage = true);
    static bool replace(const std::string& path, std::string_view bytes,
                        bool syncToStorage = true) {
        return replace(path, bytes.data(), bytes.size(), syncToStorage);
    }
    // Whether replace() could write `path` now (nothing or a regular file there, and room for
    // its temporary beside it); otherwise false with the reason in `why`.
    [[nodiscard]] static bool canReplace(const std::string& path, std::string& why);

    // Adds `bytes` at the end of `path`, creating it when missing. Each call is one write to a
    // file opened with O_APPEND, so earlier content is never touched; a link is not followed.
    static bool append(const std::string& path, std::string_view bytes);

    // Tests only: asked with the path just before replace() puts new content in place; false
    // stops the replacement there, as a crash at that moment would (the old file stays, its
    // temporary is left behind). Empty lets every replacement through.
    using ReplaceGate = std::function<bool(const std::string& path)>;
    static void setReplaceGate(ReplaceGate gate);

    // Reads back a file of the data folder by the same rule: nothing (and no log line when it
    // is simply missing) unless `path` is a regular file itself, not a link to one.
    [[nodiscard]] static std::optional<std::string> readOwnFile(const std::string& path);
};

}  // namespace engine
