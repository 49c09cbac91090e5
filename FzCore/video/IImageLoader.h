#pragma once
#include <cstdio>
#include <string>

#include "FzCore/base/CRefBase.h"

namespace GEngine {

class IImage;

// Decodes one picture format.
class IImageLoader : public CRefBase {
public:
    ~IImageLoader() override = default;

    virtual bool isALoadableFileExtension(const std::string& name) const = 0;
    virtual bool isALoadableFileFormat(FILE* file) const = 0;
    // Decodes one picture starting at the file's current position: a new image the
    // caller owns, or null.
    virtual IImage* loadImage(FILE* file) const = 0;
};

} // namespace GEngine
