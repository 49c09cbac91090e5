#pragma once

namespace GEngine {

// The body of a request, owned by its method and deleted with it.
class IHttpBodySource {
public:
    virtual ~IHttpBodySource() = default;
    // Whole length in bytes, sent as "content-length".
    virtual int length() = 0;
    // Fills up to size bytes; the count, or -1 when exhausted.
    virtual int read(char* buffer, int size) = 0;
};

} // namespace GEngine
