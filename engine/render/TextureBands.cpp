/*
 * Moves RGBA rows from a PNG decoder to a consumer through recycled buffers. A buffer goes from
 * `_free` through decodeNext() to `_ready`, out by take(), and back to `_free` by giveBack(); one
 * mutex guards both lists and the end flags, and one condition variable wakes either side. With a
 * worker, only that thread touches the reader and `_nextRow` after the start, so it decodes
 * outside the lock; without one, take() does the decoding itself.
 */
#include "engine/render/TextureBands.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/ThreadPriority.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PngRowReader.h"

namespace engine {

// `_free` starts with one empty vector for each band allowed ahead, and their number is what
// limits the worker. At least one is needed, or the worker would wait forever for a buffer.
TextureBands::TextureBands(std::vector<uint8_t> png, std::string source, int bandRows,
                           int bandsAhead)
    : _png(std::move(png)),
      _source(std::move(source)),
      _reader(std::make_unique<PngRowReader>()),
      _bandRows(std::max(bandRows, 1)),
      _free(static_cast<size_t>(std::max(bandsAhead, 1))) {}

std::unique_ptr<TextureBands> TextureBands::open(std::vector<uint8_t> png,
                                                 const std::string& source, bool withWorker,
                                                 int bandRows, int bandsAhead) {
    std::unique_ptr<TextureBands> bands(
        new TextureBands(std::move(png), source, bandRows, bandsAhead));
    if (!bands->_reader->open(bands->_png.data(), bands->_png.size())) {
        logWarning("Image: cannot decode PNG '%s': %s", source.c_str(),
                   bands->_reader->error().c_str());
        return nullptr;
    }
    bands->_width = static_cast<int>(bands->_reader->width());
    bands->_height = static_cast<int>(bands->_reader->height());
    // Started last, because work() reads the size and the reader without the lock. The raw pointer
    // stays good when the unique_ptr is moved, and the destructor joins the thread before the
    // object goes.
    if (withWorker) bands->_worker = std::thread([b = bands.get()] { b->work(); });
    return bands;
}

std::unique_ptr<TextureBands> TextureBands::openFile(const std::string& file) {
    std::optional<std::vector<uint8_t>> bytes = FileUtils::getInstance()->getDataFromFile(file);
    return bytes ? open(std::move(*bytes), file, false) : nullptr;
}

TextureBands::~TextureBands() {
    {
        // Set under the mutex so that the worker cannot miss the wake-up between testing the flag
        // and going to sleep.
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    if (_worker.joinable()) _worker.join();
}

bool TextureBands::decodeNext(Band& band) {
    // The last band may be shorter: 100 rows in bands of 32 come as 32, 32, 32 and 4.
    const int rows = std::min(_bandRows, _height - _nextRow);
    band.firstRow = _nextRow;
    band.rows = rows;
    band.rgba.resize(static_cast<size_t>(rows) * static_cast<size_t>(_width) * 4);
    if (!_reader->readRows(band.rgba.data(), static_cast<uint32_t>(rows))) return false;
    _nextRow += rows;
    return true;
}

void TextureBands::work() {
    // Decoding ahead of need gives way to the frames where cores are few.
    lowerThisThreadPriority();
    while (_nextRow < _height) {
        Band band;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _changed.wait(lock, [this] { return _stopping || !_free.empty(); });
            if (_stopping) return;
            band.rgba = std::move(_free.back());
            _free.pop_back();
        }
        // Decoded without the lock, so take() and giveBack() never wait for a band's decoding.
        const bool ok = decodeNext(band);
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (ok) {
                _ready.push_back(std::move(band));
                _decodedAll = _nextRow >= _height;
            } else {
                _failure = _reader->error();
            }
        }
        _changed.notify_all();
        if (!ok) return;
    }
}

bool TextureBands::take(Band& band, bool wait) {
    std::unique_lock<std::mutex> lock(_mutex);
    // A worker that has finished stays joinable until the destructor, so its queued bands are
    // still served by the branch below.
    if (!_worker.joinable()) {
        if (_nextRow >= _height || !_failure.empty()) return false;
        if (!_free.empty()) {
            band.rgba = std::move(_free.back());
            _free.pop_back();
        }
        if (!decodeNext(band)) {
            _failure = _reader->error();
            return false;
        }
        _takenRows += band.rows;
        return true;
    }
    if (wait) {
        _changed.wait(lock, [this] { return !_ready.empty() || _decodedAll || !_failure.empty(); });
    }
    // Tested before any failure is considered: bands decoded ahead of a broken one are still
    // handed out in order.
    if (_ready.empty()) return false;
    band = std::move(_ready.front());
    _ready.pop_front();
    _takenRows += band.rows;
    return true;
}

void TextureBands::giveBack(Band&& band) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _free.push_back(std::move(band.rgba));
    }
    _changed.notify_all();
}

bool TextureBands::ended() const {
    std::lock_guard<std::mutex> lock(_mutex);
    // A failure ends the stream only once the good bands queued before it have been taken.
    return _takenRows >= _height || (!_failure.empty() && _ready.empty());
}

std::string TextureBands::failure() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _failure;
}

std::vector<uint8_t> TextureBands::collect() {
    std::vector<uint8_t> rest;
    rest.reserve(static_cast<size_t>(_height - _takenRows) * static_cast<size_t>(_width) * 4);
    Band band;
    while (take(band, true)) {
        rest.insert(rest.end(), band.rgba.begin(), band.rgba.end());
        // Returned before the next take(), since the worker stalls once all its buffers are out
        // and the loop would then wait forever.
        giveBack(std::move(band));
    }
    if (!failure().empty()) return {};
    return rest;
}

}  // namespace engine
