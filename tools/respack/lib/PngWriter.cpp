/*
 * Encodes an RGBA picture as PNG bytes in memory with libpng. encodePng checks the pixel count,
 * lets buildRows turn the pixels into rows already in the file's sample layout, together with the
 * palette and the transparency key, and then passes them to libpng. Callbacks append the output to
 * a string and carry error text back through a shared state. All containers are filled before
 * setjmp, so a longjmp out of libpng skips no destructor of theirs.
 */
#include "tools/respack/lib/PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <map>

namespace respack {

namespace {

// Serves as both the error pointer and the I/O pointer of the png struct, so it must outlive that
// struct.
struct WriteState {
    std::string* out;
    std::string message;
};

void writeData(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    state->out->append(reinterpret_cast<const char*>(data), length);
}
void flushData(png_structp) {}
// libpng requires that an error handler does not return. The text is stored first, then the jump
// lands at the setjmp in encodePng.
void onError(png_structp png, png_const_charp message) {
    auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
    if (state) state->message = message ? message : "libpng error";
    png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// Packs samples of `depth` bits (below 8) into bytes, most significant first.
void packBits(const std::vector<uint8_t>& samples, int depth, std::vector<uint8_t>& row) {
    // At depth 2 a byte holds four samples, with shifts 6, 4, 2 and 0: 1, 2, 3, 0 become 0x6C.
    // Five samples need (5 + 3) / 4 = 2 bytes, and the unused low bits stay zero.
    const int perByte = 8 / depth;
    row.assign((samples.size() + static_cast<size_t>(perByte) - 1) / static_cast<size_t>(perByte), 0);
    for (size_t i = 0; i < samples.size(); ++i) {
        const int shift = 8 - depth * (static_cast<int>(i % static_cast<size_t>(perByte)) + 1);
        row[i / static_cast<size_t>(perByte)] |= static_cast<uint8_t>((samples[i] & ((1 << depth) - 1)) << shift);
    }
}

// Builds the encoded rows; false for specs that cannot be expressed.
bool buildRows(const PngSpec& spec, std::vector<std::vector<uint8_t>>& rows, std::vector<png_color>& palette,
               std::vector<png_byte>& paletteAlpha, png_color_16& key, bool& hasKey, std::string* error) {
    const size_t w = static_cast<size_t>(spec.width);
    const int depth = spec.bitDepth;
    const uint8_t* px = spec.rgba.data();
    hasKey = false;
    std::map<uint32_t, int> paletteIndex;
    if (spec.colorType == PNG_COLOR_TYPE_PALETTE) {
        // Colours are numbered by first appearance over the whole picture, so the row loop finds
        // each pixel's index. Alpha is part of the key: equal RGB with different alpha takes two
        // entries, even when transparency is off.
        for (size_t i = 0; i < spec.rgba.size() / 4; ++i) {
            const uint32_t c = uint32_t{px[i * 4]} << 24 | uint32_t{px[i * 4 + 1]} << 16 |
                               uint32_t{px[i * 4 + 2]} << 8 | px[i * 4 + 3];
            if (paletteIndex.count(c)) continue;
            const int index = static_cast<int>(paletteIndex.size());
            // Depth 2 has room for indices 0 to 3, so a fifth distinct colour fails here.
            if (index >= (1 << depth)) return fail(error, "more colours than the palette depth holds");
            paletteIndex[c] = index;
            palette.push_back(png_color{px[i * 4], px[i * 4 + 1], px[i * 4 + 2]});
            paletteAlpha.push_back(px[i * 4 + 3]);
        }
    }
    if (spec.transparency && (spec.colorType == PNG_COLOR_TYPE_GRAY || spec.colorType == PNG_COLOR_TYPE_RGB)) {
        for (size_t i = 0; i < spec.rgba.size() / 4; ++i)
            if (px[i * 4 + 3] == 0) {
                // A decoder compares the key with the stored samples, so it needs the same
                // reduction as the rows. A red of 200 becomes 200 >> 4 = 12 at depth 4, and 200 *
                // 257 = 0xC8C8 at depth 16. Pixels that share the key's stored colour turn
                // transparent too, whatever their own alpha.
                const int shift = depth < 8 ? 8 - depth : 0;
                const int scale = depth == 16 ? 257 : 1;
                key.red = static_cast<png_uint_16>((px[i * 4] >> shift) * scale);
                key.green = static_cast<png_uint_16>((px[i * 4 + 1] >> shift) * scale);
                key.blue = static_cast<png_uint_16>((px[i * 4 + 2] >> shift) * scale);
                key.gray = key.red;
                hasKey = true;
                break;
            }
    }
    for (int y = 0; y < spec.height; ++y) {
        const uint8_t* line = px + static_cast<size_t>(y) * w * 4;
        std::vector<uint8_t> samples;
        for (size_t x = 0; x < w; ++x) {
            const uint8_t* p = line + x * 4;
            switch (spec.colorType) {
            case PNG_COLOR_TYPE_GRAY: samples.push_back(p[0]); break;
            case PNG_COLOR_TYPE_GRAY_ALPHA: samples.insert(samples.end(), {p[0], p[3]}); break;
            case PNG_COLOR_TYPE_RGB: samples.insert(samples.end(), {p[0], p[1], p[2]}); break;
            case PNG_COLOR_TYPE_RGB_ALPHA: samples.insert(samples.end(), p, p + 4); break;
            case PNG_COLOR_TYPE_PALETTE: {
                const uint32_t c = uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
                samples.push_back(static_cast<uint8_t>(paletteIndex[c]));
                break;
            }
            default: return fail(error, "unknown colour type");
            }
        }
        std::vector<uint8_t> row;
        if (depth == 16) {
            // Repeating the byte multiplies it by 257, so 255 reaches the full 65535, and byte
            // order makes no difference.
            for (uint8_t s : samples)
                row.insert(row.end(), {s, s});
        } else if (depth == 8) {
            row = samples;
        } else {
            // Grey keeps the high bits; palette indices are already small.
            if (spec.colorType != PNG_COLOR_TYPE_PALETTE)
                for (uint8_t& s : samples)
                    s = static_cast<uint8_t>(s >> (8 - depth));
            // Packed one row at a time, because each PNG row starts on a fresh byte.
            packBits(samples, depth, row);
        }
        rows.push_back(std::move(row));
    }
    return true;
}

} // namespace

std::string encodePng(const PngSpec& spec, std::string* error) {
    std::string out;
    // The sign checks come first, so a negative size is never cast to size_t.
    if (spec.width <= 0 || spec.height <= 0 ||
        spec.rgba.size() != static_cast<size_t>(spec.width) * static_cast<size_t>(spec.height) * 4) {
        fail(error, "pixel count does not match the size");
        return out;
    }
    std::vector<std::vector<uint8_t>> rows;
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;
    png_color_16 key{};
    bool hasKey = false;
    if (!buildRows(spec, rows, palette, paletteAlpha, key, hasKey, error)) return out;
    // These point into rows, which must not change until the picture is written.
    std::vector<png_bytep> rowPointers;
    for (auto& r : rows)
        rowPointers.push_back(r.data());
    // A palette of opaque entries only gets no tRNS chunk, even when transparency is requested.
    bool paletteTransparent = false;
    for (png_byte a : paletteAlpha)
        if (a != 255) paletteTransparent = true;

    WriteState state{&out, std::string()};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    if (!png) {
        fail(error, "png_create_write_struct failed");
        return std::string();
    }
    png_infop info = png_create_info_struct(png);
    // Any later libpng error returns here a second time. out may then hold part of a file, so an
    // empty string is returned in its place.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        fail(error, state.message.empty() ? "libpng refused the picture" : state.message);
        return std::string();
    }
    png_set_write_fn(png, &state, writeData, flushData);
    // libpng checks the combination of colour type and depth: RGB at 4 bits, for example, ends in
    // the error branch above.
    png_set_IHDR(png, info, static_cast<png_uint_32>(spec.width), static_cast<png_uint_32>(spec.height),
                 spec.bitDepth, spec.colorType, spec.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (spec.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        if (spec.transparency && paletteTransparent)
            png_set_tRNS(png, info, paletteAlpha.data(), static_cast<int>(paletteAlpha.size()), nullptr);
    } else if (hasKey) {
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    // Handles the interlacing passes itself, so the same full rows serve both modes.
    png_write_image(png, rowPointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace respack
