#pragma once
#include <cstdint>

namespace GEngine {

// Where the program draws random numbers; tests install a fixed sequence.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // A uniformly distributed 32-bit value.
    virtual uint32_t next() = 0;
    // A value in [0, bound); 0 when bound is 0.
    uint32_t below(uint32_t bound);
};

// The source in use; a seeded generator unless a test installed another.
IRandomSource* getRandomSource();
// Installs a source (not owned); null restores the default.
void setRandomSource(IRandomSource* source);

} // namespace GEngine
