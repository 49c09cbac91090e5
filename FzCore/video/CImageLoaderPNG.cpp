/*
 * Decodes a PNG from a file or from memory into a new CImage. Both loadImage overloads wrap their
 * input in a Source and share decode(), which sets up libpng, asks for 8-bit RGB or RGBA output,
 * checks the resulting layout and then reads the rows. Any failure after setup, from libpng or
 * from the checks here, jumps to one cleanup point that frees everything and returns null.
 */
#include "FzCore/video/CImageLoaderPNG.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

#include "FzCore/video/CImage.h"

namespace GEngine {

namespace {

// libpng reports errors by longjmp back into loadImage; nothing is printed.
void pngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Replaces libpng's default handler, which would write to stderr.
void pngWarning(png_structp, png_const_charp) {}

struct MemoryCursor {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

// pos never exceeds size, so the subtraction cannot wrap. png_error does not return: a truncated
// input ends in the cleanup branch of decode() before any copying.
void readMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* cursor = static_cast<MemoryCursor*>(png_get_io_ptr(png));
    if (length > cursor->size - cursor->pos) png_error(png, "read past the end of the data");
    std::memcpy(out, cursor->data + cursor->pos, length);
    cursor->pos += length;
}

} // namespace

// The input of one decode. A null file selects the memory cursor, so exactly one of the two is
// used.
struct CImageLoaderPNG::Source {
    FILE* file = nullptr;
    MemoryCursor memory{nullptr, 0, 0};
};

// Reads from the current position and leaves closing the file to the caller.
IImage* CImageLoaderPNG::loadImage(FILE* file) const {
    if (!file) return nullptr;
    Source source;
    source.file = file;
    return decode(source);
}

IImage* CImageLoaderPNG::loadImage(const void* data, size_t size) const {
    if (!data || size == 0) return nullptr;
    Source source;
    source.memory = MemoryCursor{static_cast<const uint8_t*>(data), size, 0};
    return decode(source);
}

IImage* CImageLoaderPNG::decode(Source& source) const {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png) return nullptr;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    // Only plain values live across the longjmp; the buffer is freed on the error path.
    uint8_t* volatile buffer = nullptr;
    // setjmp returns 0 on the first pass and 1 when pngError or a check below jumps back. buffer
    // is volatile so that its value assigned in between is still correct here; it is null if the
    // jump came before the allocation, and delete[] accepts that.
    if (setjmp(png_jmpbuf(png))) {
        delete[] buffer;
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    if (source.file)
        png_init_io(png, source.file);
    else
        png_set_read_fn(png, &source.memory, readMemory);
    // Has to come before png_read_info, so that an oversized header is refused while it is being
    // read.
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_chunk_malloc_max(png, kMaxBytes);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    // Turns a transparent colour or palette alpha into a real channel, so a palette picture with
    // tRNS arrives with 4 channels and one without it with 3.
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (bitDepth < 8) png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Gives 7 for Adam7 interlacing and 1 otherwise. Each pass must go over all the rows, which is
    // why the row loop below is nested and the buffer is kept between passes.
    const int passes = png_set_interlace_handling(png);
    // Applies the requested transformations to info; the channel count and row size read
    // afterwards describe the output rather than the file.
    png_read_update_info(png, info);

    // The format follows what libpng will actually deliver.
    const unsigned channels = png_get_channels(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    ECOLOR_FORMAT format;
    if (channels == 3)
        format = ECF_R8G8B8;
    else if (channels == 4)
        format = ECF_A8R8G8B8;
    else
        png_longjmp(png, 1);
    // The buffer is laid out from these numbers, so a row that is not exactly width * channels
    // bytes is rejected before anything is written.
    if (png_get_bit_depth(png, info) != 8 || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        rowBytes != size_t{width} * channels)
        png_longjmp(png, 1);
    const size_t bytes = rowBytes * height;
    // The side limits alone would admit 8192 * 8192 * 4 bytes, 256 MiB. A square RGBA picture of
    // side 4096 comes to exactly 64 MiB and still passes.
    if (bytes > kMaxBytes) png_longjmp(png, 1);

    buffer = new (std::nothrow) uint8_t[bytes];
    if (!buffer) png_longjmp(png, 1);
    // PNG row i goes to buffer row height - 1 - i: the buffer holds the bottom row first.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 i = 0; i < height; ++i)
            png_read_row(png, buffer + (height - 1 - i) * rowBytes, nullptr);

    uint8_t* pixels = buffer;
    // libpng is finished with, so no jump can free the buffer after this; the image adopts it and
    // deletes it later.
    png_destroy_read_struct(&png, &info, nullptr);
    return new CImage(format, CDimension2d<int>(static_cast<int>(width), static_cast<int>(height)), pixels, true,
                      true);
}

} // namespace GEngine
