#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A whole file mapped read-only. The pages belong to the system's file cache, so they cost the
// process nothing until read and can be dropped again under pressure, unlike a copy on the heap.
class MappedFile {
public:
    // Null when the file cannot be opened or mapped (an empty file included); the caller says
    // what it does instead.
    [[nodiscard]] static std::shared_ptr<const MappedFile> open(const std::string& path);

    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    [[nodiscard]] const uint8_t* data() const { return _data; }
    [[nodiscard]] size_t size() const { return _size; }

private:
    MappedFile(const uint8_t* data, size_t size) : _data(data), _size(size) {}

    const uint8_t* _data;
    size_t _size;
};

}  // namespace engine
