#pragma once
#include "FzCore/video/IImage.h"

namespace GEngine {

// A pixel buffer in one of the ECOLOR_FORMAT formats, rows without gaps (pitch =
// width * bytes per pixel), row 0 first. Pixel memory is allocated with new[] and,
// when the delete-memory flag is set, freed with delete[].
class CImage : public IImage {
public:
    // Allocates height * pitch bytes (contents undefined); deletes them when destroyed.
    CImage(ECOLOR_FORMAT format, const CDimension2d<int>& size);
    // adopt: use data (allocated with new[]) as the pixels; otherwise copy
    // height * pitch bytes from data. deleteMemory says whether the destructor frees them.
    CImage(ECOLOR_FORMAT format, const CDimension2d<int>& size, void* data, bool adopt, bool deleteMemory = true);
    ~CImage() override;
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    void* lock() override { return m_data; }
    void unlock() override;
    bool valid() const override { return m_data != nullptr; }
    IImage* copy() const override;

    const CDimension2d<int>& getDimension() const override { return m_size; }
    unsigned getBitsPerPixel() const override { return bitsPerPixel(m_format); }
    unsigned getBytesPerPixel() const override { return m_bytesPerPixel; }
    size_t getImageDataSizeInBytes() const override { return static_cast<size_t>(m_size.height) * m_pitch; }
    size_t getImageDataSizeInPixels() const override {
        return static_cast<size_t>(m_size.width) * static_cast<size_t>(m_size.height);
    }

    SColor getPixel(unsigned x, unsigned y) const override;
    void setPixel(unsigned x, unsigned y, const SColor& color, bool blend = false) override;

    ECOLOR_FORMAT getColorFormat() const override { return m_format; }
    uint32_t getRedMask() const override;
    uint32_t getGreenMask() const override;
    uint32_t getBlueMask() const override;
    uint32_t getAlphaMask() const override;
    unsigned getPitch() const override { return m_pitch; }

    void fill(const SColor& color) override;

    // Bits per pixel of a format (values above 10 count as 10: 0 bits).
    static unsigned bitsPerPixel(int format);
    // Formats above 10 become ECF_UNKNOWN.
    static ECOLOR_FORMAT normalizeFormat(int format);

private:
    void init(ECOLOR_FORMAT format, const CDimension2d<int>& size);

    uint8_t* m_data = nullptr;
    CDimension2d<int> m_size;
    unsigned m_bytesPerPixel = 0;
    unsigned m_pitch = 0;
    ECOLOR_FORMAT m_format = ECF_UNKNOWN;
    bool m_deleteMemory = true;
};

} // namespace GEngine
