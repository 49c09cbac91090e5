/*
 * Stores a picture as tightly packed rows and reads, writes and fills its pixels according to the
 * colour format. Both constructors go through init(), which settles format, size, bytes per pixel
 * and pitch before the buffer size is computed from them. The format then selects a row of
 * kFormats for sizes and masks and a case in the pixel methods; formats without a case read as
 * colour 0 and ignore writes. After unlock() the pixel pointer is null, and the pixel methods
 * check for that first.
 */
#include "FzCore/video/CImage.h"

#include <cstring>

#include "FzCore/video/CColorConverter.h"

namespace GEngine {

namespace {

// Size and channel masks of one format. A mask of 0 means the format has no such channel, or none
// that is described here.
struct FormatInfo {
    unsigned bits;
    uint32_t red, green, blue, alpha;
};

// Indexed directly by the ECOLOR_FORMAT value, so the row order must follow the enum and the last
// row, 0 bits, must stay the one for ECF_UNKNOWN.
const FormatInfo kFormats[11] = {
    {16, 0x7C00, 0x03E0, 0x001F, 0x8000},
    {16, 0xF800, 0x07E0, 0x001F, 0},
    {24, 0xFF0000, 0xFF00, 0xFF, 0},
    {32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u},
    {16, 0, 0, 0, 0},
    {32, 0, 0, 0, 0},
    {64, 0, 0, 0, 0},
    {32, 0, 0, 0, 0},
    {64, 0, 0, 0, 0},
    {128, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},
};

} // namespace

ECOLOR_FORMAT CImage::normalizeFormat(int format) {
    // Clamps both negative and too large values, which keeps the lookups in kFormats inside its 11
    // rows.
    return format >= 0 && format <= ECF_UNKNOWN ? static_cast<ECOLOR_FORMAT>(format) : ECF_UNKNOWN;
}

unsigned CImage::bitsPerPixel(int format) { return kFormats[normalizeFormat(format)].bits; }

void CImage::init(ECOLOR_FORMAT format, const CDimension2d<int>& size) {
    m_format = normalizeFormat(format);
    // A negative size is no picture at all.
    m_size = CDimension2d<int>(size.width > 0 ? size.width : 0, size.height > 0 ? size.height : 0);
    m_bytesPerPixel = bitsPerPixel(m_format) / 8;
    // No padding is added: 5 pixels of 3 bytes give a pitch of 15, not 16. Code that passes these
    // rows on must allow for rows that do not start on a 4-byte boundary.
    m_pitch = static_cast<unsigned>(m_size.width) * m_bytesPerPixel;
}

CImage::CImage(ECOLOR_FORMAT format, const CDimension2d<int>& size) {
    init(format, size);
    m_data = new uint8_t[getImageDataSizeInBytes()];
}

CImage::CImage(ECOLOR_FORMAT format, const CDimension2d<int>& size, void* data, bool adopt, bool deleteMemory)
    : m_deleteMemory(deleteMemory) {
    init(format, size);
    if (adopt) {
        // The caller's pointer is used as it is. With deleteMemory set it must come from new[],
        // because both the destructor and unlock() use delete[].
        m_data = static_cast<uint8_t*>(data);
    } else {
        // A copy is always ours to free.
        m_deleteMemory = true;
        const size_t bytes = getImageDataSizeInBytes();
        m_data = new uint8_t[bytes];
        if (data && bytes) std::memcpy(m_data, data, bytes);
    }
}

CImage::~CImage() {
    if (m_deleteMemory) delete[] m_data;
}

void CImage::unlock() {
    // Memory the image does not own is only let go, never freed.
    if (m_deleteMemory) delete[] m_data;
    // Makes valid() false and keeps the destructor from freeing the buffer a second time, as
    // delete[] on null does nothing.
    m_data = nullptr;
}

// The copy allocates and owns its pixels, even when this image only borrows its own.
IImage* CImage::copy() const {
    CImage* image = new CImage(m_format, m_size);
    if (m_data) std::memcpy(image->m_data, m_data, getImageDataSizeInBytes());
    return image;
}

uint32_t CImage::getRedMask() const { return kFormats[m_format].red; }
uint32_t CImage::getGreenMask() const { return kFormats[m_format].green; }
uint32_t CImage::getBlueMask() const { return kFormats[m_format].blue; }
uint32_t CImage::getAlphaMask() const { return kFormats[m_format].alpha; }

SColor CImage::getPixel(unsigned x, unsigned y) const {
    // The coordinates are unsigned, so a negative value passed by a caller arrives as a huge one
    // and fails the same upper bound check.
    if (!m_data || x >= static_cast<unsigned>(m_size.width) || y >= static_cast<unsigned>(m_size.height))
        return SColor(0);
    const uint8_t* p = m_data + static_cast<size_t>(y) * m_pitch + static_cast<size_t>(x) * m_bytesPerPixel;
    switch (m_format) {
    case ECF_A1R5G5B5: {
        uint16_t v;
        // Copied bytewise because the buffer is a byte array and a wider read through a cast
        // pointer would break the aliasing rules.
        std::memcpy(&v, p, 2);
        return SColor(A1R5G5B5toA8R8G8B8(v));
    }
    case ECF_R5G6B5: {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return SColor(R5G6B5toA8R8G8B8(v));
    }
    case ECF_R8G8B8:
        // Stored red first, without alpha; the result is made opaque.
        return SColor(0xFF000000u | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | uint32_t{p[2]});
    case ECF_A8R8G8B8: {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return SColor(v);
    }
    default:
        return SColor(0);
    }
}

void CImage::setPixel(unsigned x, unsigned y, const SColor& color, bool blend) {
    if (!m_data || x >= static_cast<unsigned>(m_size.width) || y >= static_cast<unsigned>(m_size.height)) return;
    uint8_t* p = m_data + static_cast<size_t>(y) * m_pitch + static_cast<size_t>(x) * m_bytesPerPixel;
    const uint32_t c = color.toOpenGLColor();
    switch (m_format) {
    case ECF_A1R5G5B5: {
        const uint16_t v = A8R8G8B8toA1R5G5B5(c);
        std::memcpy(p, &v, 2);
        break;
    }
    case ECF_R5G6B5: {
        const uint16_t v = A8R8G8B8toR5G6B5(c);
        std::memcpy(p, &v, 2);
        break;
    }
    case ECF_R8G8B8:
        p[0] = static_cast<uint8_t>(color.getRed());
        p[1] = static_cast<uint8_t>(color.getGreen());
        p[2] = static_cast<uint8_t>(color.getBlue());
        break;
    case ECF_A8R8G8B8: {
        uint32_t v = c;
        // Blending happens in this format alone; the other cases overwrite the pixel whatever the
        // flag says.
        if (blend) {
            uint32_t old;
            std::memcpy(&old, p, 4);
            v = PixelBlend32(old, c);
        }
        std::memcpy(p, &v, 4);
        break;
    }
    default:
        break;
    }
}

void CImage::fill(const SColor& color) {
    if (!m_data) return;
    const size_t bytes = getImageDataSizeInBytes();
    switch (m_format) {
    case ECF_A1R5G5B5:
    case ECF_R5G6B5: {
        const uint32_t v = m_format == ECF_A1R5G5B5 ? A8R8G8B8toA1R5G5B5(color.color) : A8R8G8B8toR5G6B5(color.color);
        memset32(m_data, v | v << 16, bytes);
        break;
    }
    case ECF_R8G8B8: {
        uint8_t rgb[3];
        // The colour is converted once to the red, green, blue byte order that getPixel reads,
        // then repeated for the whole buffer.
        CColorConverter::convert_A8R8G8B8toR8G8B8(&color.color, 1, rgb);
        for (size_t i = 0; i + 3 <= bytes; i += 3)
            std::memcpy(m_data + i, rgb, 3);
        break;
    }
    case ECF_A8R8G8B8:
        memset32(m_data, color.toOpenGLColor(), bytes);
        break;
    default:
        break;
    }
}

} // namespace GEngine
