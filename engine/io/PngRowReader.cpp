#include "engine/io/PngRowReader.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Far beyond any asset of the game; a forged header cannot make us allocate gigabytes.
constexpr png_uint_32 kMaxSide = 16384;
constexpr uint64_t kMaxPixels = uint64_t{1} << 25;

struct Source {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    char error[256] = {};
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (length > source->size - source->pos) png_error(png, "the data ends early");
    std::memcpy(out, source->data + source->pos, length);
    source->pos += length;
}

void onPngError(png_structp png, png_const_charp message) {
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    std::snprintf(source->error, sizeof source->error, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// libpng leaves through longjmp on errors, so these frames keep only trivially destructible
// locals; the buffers belong to the caller and stay valid either way.
bool readHeader(png_structp png, png_infop info, png_uint_32* outWidth, png_uint_32* outHeight,
                int* outPasses) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    if (uint64_t{width} * height > kMaxPixels) png_error(png, "the picture is too large");

    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (depth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (hasTransparency) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency) {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    *outPasses = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t{width} * 4) png_error(png, "unexpected row layout");
    *outWidth = width;
    *outHeight = height;
    return true;
}

bool readRowsInto(png_structp png, uint8_t* out, size_t rowBytes, uint32_t count) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (uint32_t y = 0; y < count; ++y) png_read_row(png, out + y * rowBytes, nullptr);
    return true;
}

bool readInterlaced(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    return true;
}

bool readEnd(png_structp png) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_end(png, nullptr);
    return true;
}

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Walks the chunks after the signature: each one whole, the critical ones (IHDR, PLTE, IDAT,
// IEND: an upper-case first letter) with a right checksum, up to IEND. A file cut short or
// damaged is then refused before any row is decoded, not found out half-way through its rows;
// a bad ancillary chunk is left to libpng, which skips it.
const char* damage(const uint8_t* data, size_t size) {
    size_t pos = 8;
    while (size - pos >= 12) {
        const uint32_t length = bigEndian32(data + pos);
        if (length > size - pos - 12) return "the data ends early";
        const uint8_t* type = data + pos + 4;
        const bool critical = (type[0] & 0x20) == 0;
        if (critical) {
            const uLong crc = crc32(crc32(0L, nullptr, 0), type, static_cast<uInt>(length + 4));
            if (crc != bigEndian32(type + 4 + length)) return "a chunk's checksum is wrong";
        }
        if (std::memcmp(type, "IEND", 4) == 0) return nullptr;
        pos += size_t{length} + 12;
    }
    return "the data ends early";
}

}  // namespace

struct PngRowReader::Decoder {
    Source source;
    png_structp png = nullptr;
    png_infop info = nullptr;
    int passes = 1;
    std::vector<uint8_t> interlaced;  // the whole picture, for a file that is interlaced

    ~Decoder() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

PngRowReader::PngRowReader() = default;
PngRowReader::~PngRowReader() = default;

bool PngRowReader::fail(const char* why) {
    _error = why;
    _decoder.reset();
    return false;
}

bool PngRowReader::open(const uint8_t* data, size_t size) {
    _decoder.reset();
    _width = _height = _rowsRead = 0;
    _error.clear();
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return fail("not a PNG");
    if (const char* why = damage(data, size)) return fail(why);
    _decoder = std::make_unique<Decoder>();
    Decoder& d = *_decoder;
    d.source.data = data;
    d.source.size = size;
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d.source, onPngError, onPngWarning);
    d.info = d.png ? png_create_info_struct(d.png) : nullptr;
    if (!d.info) return fail("out of memory for the PNG decoder");
    png_set_read_fn(d.png, &d.source, readFromMemory);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!readHeader(d.png, d.info, &width, &height, &d.passes)) return fail(d.source.error);
    _width = width;
    _height = height;
    return true;
}

bool PngRowReader::readRows(uint8_t* out, uint32_t count) {
    if (!_decoder) {
        if (_error.empty()) _error = "no picture is open";
        return false;
    }
    if (count > _height - _rowsRead) return fail("more rows asked for than the picture has");
    Decoder& d = *_decoder;
    const size_t rowBytes = size_t{_width} * 4;
    if (d.passes > 1) {
        // Asked for all of it at once, the caller's buffer takes the passes directly.
        const bool whole = _rowsRead == 0 && count == _height;
        if (_rowsRead == 0) {
            if (!whole) d.interlaced.resize(rowBytes * _height);
            uint8_t* target = whole ? out : d.interlaced.data();
            std::vector<png_bytep> rows(_height);
            for (uint32_t y = 0; y < _height; ++y) rows[y] = target + y * rowBytes;
            if (!readInterlaced(d.png, rows.data())) return fail(d.source.error);
        }
        if (!whole) std::memcpy(out, d.interlaced.data() + _rowsRead * rowBytes, count * rowBytes);
    } else if (!readRowsInto(d.png, out, rowBytes, count)) {
        return fail(d.source.error);
    }
    _rowsRead += count;
    if (_rowsRead == _height) {
        if (!readEnd(d.png)) return fail(d.source.error);
        _decoder.reset();
    }
    return true;
}

}  // namespace engine
