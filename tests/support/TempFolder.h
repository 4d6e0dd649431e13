/*
 * Gives a test real files to work on without touching fixed locations. The constructor makes the
 * folder, and write(), read() and exists() turn plain names into paths through file().
 */
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with everything in it at the end
// of the test. path() ends with "/".
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zk-test-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, so pattern holds the real name only
        // after this call.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        _path = pattern + "/";
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::string& path() const { return _path; }
    [[nodiscard]] std::string file(const std::string& name) const { return _path + name; }

    void write(const std::string& name, const std::string& content) const {
        std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
        out << content;
    }
    [[nodiscard]] std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::string out;
        char chunk[4096];
        // The last chunk is usually short, which fails the stream but still leaves a count: 5000
        // bytes arrive as 4096, then 904, and the next read gives 0 and ends the loop.
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
            out.append(chunk, static_cast<size_t>(in.gcount()));
        }
        return out;
    }
    [[nodiscard]] bool exists(const std::string& name) const {
        return std::filesystem::exists(file(name));
    }

private:
    std::string _path;
};

}  // namespace testsupport
