#include "FzCore/base/CRefBase.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace GEngine {

int CRefBase::ref() { return ++nRef; }

void CRefBase::release() {
    --nRef;
    if (nRef > 0) return;
    if (nRef < 0) {
        // A release without a matching ref(): the object is already gone.
        assert(0 == nRef);
        std::fprintf(stderr, "CRefBase: over-release (0 == nRef failed)\n");
        std::abort();
    }
    delete this;
}

} // namespace GEngine
