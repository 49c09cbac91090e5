#pragma once
#include "FzCore/video/ITexture.h"

namespace GEngine {

class IImage;
class IVedioDriver;

// A GL texture that uploads its image on the first lock() and frees the GPU copy on
// unlock(); the next lock() fetches the image again by id and package through the
// driver. Made only by the driver's createDeviceDependentTexture.
class COpenglTexture : public ITexture {
public:
    // Takes the image over. data is not used.
    COpenglTexture(IImage* image, const std::string& name, int id, void* data, IVedioDriver* driver);
    ~COpenglTexture() override;
    COpenglTexture(const COpenglTexture&) = delete;
    COpenglTexture& operator=(const COpenglTexture&) = delete;

    void* lock(bool readOnly = false, unsigned mipmapLevel = 0) override;
    void unlock() override;
    void androidResume() override { unlock(); }

    const CDimension2d<int>& getOriginalSize() const override { return m_originalSize; }
    const CDimension2d<int>& getSize() const override { return m_size; }
    ECOLOR_FORMAT getColorFormat() const override { return m_format; }
    void forseBlend(bool on) override { m_forceBlend = on; }

    // 0 while not uploaded.
    unsigned getGLName() const { return m_glName; }
    bool hasImage() const { return m_image != nullptr; }

private:
    void upload();
    void dropImage();

    IVedioDriver* m_driver;
    CDimension2d<int> m_originalSize;
    CDimension2d<int> m_size;
    IImage* m_image;
    ECOLOR_FORMAT m_format;
    unsigned m_glName = 0;
    bool m_forceBlend = false;
};

} // namespace GEngine
