#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class PngRowReader;

// The rows of a PNG on their way into a texture, a band of rows at a time, so that the whole
// decoded picture never exists on the CPU beside the GPU's copy. A worker (when started)
// decodes ahead into a few band buffers and waits while they are all full; the GL thread
// takes the bands in order, uploads them and gives the buffers back. Without a worker each
// band is decoded when it is taken.
class TextureBands {
public:
    static constexpr int kBandRows = 32;
    // A third of the sheet: while the main thread loads other things during the splash, the
    // decoder keeps going instead of waiting for its few buffers to be taken.
    static constexpr int kBandsAhead = 16;

    struct Band {
        int firstRow = 0;
        int rows = 0;
        std::vector<uint8_t> rgba;  // rows * width * 4 bytes
    };

    // Reads the header here; null with one log line naming `source` when the data is no
    // readable PNG. The worker, if wanted, starts at once.
    [[nodiscard]] static std::unique_ptr<TextureBands> open(std::vector<uint8_t> png,
                                                            const std::string& source,
                                                            bool withWorker,
                                                            int bandRows = kBandRows,
                                                            int bandsAhead = kBandsAhead);
    // The same for a file found through the search paths, decoded as it is taken; null when it
    // cannot be read (the file utilities say why) or is no readable PNG.
    [[nodiscard]] static std::unique_ptr<TextureBands> openFile(const std::string& file);
    // Stops the worker (after the band it is decoding).
    ~TextureBands();
    TextureBands(const TextureBands&) = delete;
    TextureBands& operator=(const TextureBands&) = delete;

    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    [[nodiscard]] const std::string& source() const { return _source; }
    // A worker decodes ahead of the draws; without one nothing is decoded until it is taken.
    [[nodiscard]] bool decodesAhead() const { return _worker.joinable(); }

    // The next band, in order of rows. With `wait` it waits for the worker; without, false
    // when none is decoded yet. False as well at the end and after a failure.
    bool take(Band& band, bool wait);
    // The buffer of a band taken and uploaded, for the decoding of a later one.
    void giveBack(Band&& band);
    // Every band has been taken, or the decoding failed (nothing more will come).
    [[nodiscard]] bool ended() const;
    // Why the decoding failed part-way; empty while it has not.
    [[nodiscard]] std::string failure() const;
    // The rows not taken yet in one buffer, for a picture that stays on the CPU; empty (with
    // failure() saying why) when the rest cannot be decoded.
    [[nodiscard]] std::vector<uint8_t> collect();

private:
    TextureBands(std::vector<uint8_t> png, std::string source, int bandRows, int bandsAhead);
    void work();
    // Decodes the band after `_nextRow` into `band`; false (the failure kept) when it breaks.
    bool decodeNext(Band& band);

    std::vector<uint8_t> _png;  // the file's bytes, which the reader reads from
    std::string _source;
    std::unique_ptr<PngRowReader> _reader;
    int _width = 0;
    int _height = 0;
    int _bandRows = kBandRows;
    int _nextRow = 0;    // the first row not decoded yet (the decoder's own)
    int _takenRows = 0;  // rows handed out so far (the GL thread's own)

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Band> _ready;
    std::vector<std::vector<uint8_t>> _free;
    std::string _failure;
    bool _decodedAll = false;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace engine
