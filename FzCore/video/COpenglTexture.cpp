/*
 * Puts a picture on the GPU when it is first needed and takes it off again on request. lock() is
 * the entry to drawing: with no GL name held it calls upload(), which uses the image given at
 * construction or fetches one from the driver, then it sets blending and binds. The pixels are let
 * go after an upload attempt, whether it worked or not. Binding goes through the shared
 * CGlStateCache, which has to hear of deleted names too.
 */
#include "FzCore/video/COpenglTexture.h"

#include <GLES/gl.h>

#include "FzCore/video/CGlStateCache.h"
#include "FzCore/video/GlThread.h"
#include "FzCore/video/IImage.h"
#include "FzCore/video/IVedioDriver.h"

namespace GEngine {

COpenglTexture::COpenglTexture(IImage* image, const std::string& name, int id, void*, IVedioDriver* driver)
    : ITexture(name, id), m_driver(driver), m_image(image), m_format(image ? image->getColorFormat() : ECF_UNKNOWN) {
    if (image) {
        m_originalSize = image->getDimension();
        m_size = m_originalSize;
    }
}

COpenglTexture::~COpenglTexture() {
    unlock();
}

void COpenglTexture::dropImage() {
    if (m_image) m_image->release();
    m_image = nullptr;
}

void COpenglTexture::upload() {
    if (m_image && !m_image->valid()) dropImage();
    if (!m_image && m_driver) m_image = m_driver->getImage(m_id, m_name);
    if (!m_image) return;

    const ECOLOR_FORMAT format = m_image->getColorFormat();
    const CDimension2d<int> size = m_image->getDimension();
    // Only decoded pictures (RGB) and rendered text (RGBA) reach a texture.
    GLenum glFormat = 0;
    if (format == ECF_R8G8B8)
        glFormat = GL_RGB;
    else if (format == ECF_A8R8G8B8)
        glFormat = GL_RGBA;
    // The pixels are locked before a GL name is made, so a refusal here leaves no texture to
    // delete.
    if (glFormat == 0 || size.width <= 0 || size.height <= 0 || !m_image->lock()) {
        dropImage();
        return;
    }
    m_format = format;
    m_originalSize = size;
    m_size = size;

    CGlStateCache& gl = CGlStateCache::current();
    GLuint name = 0;
    glGenTextures(1, &name);
    gl.bindTexture(name);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are packed without padding: RGB rows of widths that are not a multiple
    // of 4 would otherwise be read skewed (and past the buffer).
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Errors left by earlier calls are drained, or the check after glTexImage2D would blame this
    // upload for them.
    while (glGetError() != GL_NO_ERROR) {
    }
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat), size.width, size.height, 0, glFormat,
                 GL_UNSIGNED_BYTE, m_image->lock());
    if (glGetError() != GL_NO_ERROR) {
        // Not kept as an empty texture: the next lock tries again.
        glDeleteTextures(1, &name);
        // GL may hand the same name out again, and a cache still holding it as bound would skip
        // the needed bind.
        gl.textureDeleted(name);
        name = 0;
    }
    m_glName = name;
    dropImage();
}

void* COpenglTexture::lock(bool, unsigned) {
    GENGINE_ASSERT_GL_THREAD();
    CGlStateCache& gl = CGlStateCache::current();
    if (m_glName == 0) {
        upload();
        if (m_glName == 0) {
            // With texturing off, the next draw does not show whichever texture was bound before.
            gl.enable(GL_TEXTURE_2D, false);
            return nullptr;
        }
    }
    gl.enable(GL_BLEND, m_forceBlend || hasAlphaChannel(m_format));
    gl.bindTexture(m_glName);
    return nullptr;
}

void COpenglTexture::unlock() {
    if (m_glName != 0) {
        GENGINE_ASSERT_GL_THREAD();
        glDeleteTextures(1, &m_glName);
        glGetError();
        CGlStateCache::current().textureDeleted(m_glName);
        m_glName = 0;
    }
    dropImage();
}

} // namespace GEngine
