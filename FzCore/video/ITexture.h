#pragma once
#include <string>

#include "FzCore/base/CRefBase.h"
#include "FzCore/math/CDimension2d.h"
#include "FzCore/video/IImage.h"

namespace GEngine {

// A picture that can be bound for drawing. It names its source by package name and
// texture id (-1 for textures made from rendered text, which cannot be fetched
// again). The GPU copy is made on the first lock() and freed by unlock(); the object
// stays and uploads again on its next lock(). lock() and unlock() are GL calls and
// belong on the GL thread.
class ITexture : public CRefBase {
public:
    ITexture(const std::string& name, int id) : m_name(name), m_id(id) {}
    ~ITexture() override = default;

    // Uploads when needed, sets blending for the format and binds the texture. The
    // arguments are ignored; returns null.
    virtual void* lock(bool readOnly = false, unsigned mipmapLevel = 0) = 0;
    // Frees the GPU copy (and any image waiting for upload).
    virtual void unlock() = 0;
    // The same as unlock(): after the GL context was lost.
    virtual void androidResume() = 0;

    virtual const CDimension2d<int>& getOriginalSize() const = 0;
    virtual const CDimension2d<int>& getSize() const = 0;
    virtual ECOLOR_FORMAT getColorFormat() const = 0;
    // Blending is on for every draw of this texture, whatever its format.
    virtual void forseBlend(bool on) = 0;

    // The package the picture came from (empty for text textures).
    const std::string& getName() const { return m_name; }
    int getId() const { return m_id; }

protected:
    std::string m_name;
    int m_id;
};

} // namespace GEngine
