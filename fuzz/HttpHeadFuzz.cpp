// Reply heads come from any server on the way: any bytes, in pieces of any size,
// must give a complete head, a refusal, or a wish for more, and never read
// outside what was given.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FzClient/http/CHttpHeadReader.h"
#include "fuzz/FuzzSeeds.h"

using namespace GEngine;

extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    const char* heads[] = {
        "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: keep-alive\r\n\r\nhello",
        "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-1/2\r\n\r\n",
        "HTTP/1.0 404 Not Found\r\nX: y\r\nbroken\r\nZ:  spaced \r\n\r\n",
        "\r\nHTTP/1.1  204   No Content\r\nTransfer-Encoding: chunked\r\n\r\n",
    };
    for (const char* h : heads)
        for (char piece : {'\x00', '\x03', '\x3f'}) out->push_back(std::string(1, piece) + h);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte picks the piece size, so splits land everywhere.
    const size_t piece = 1 + data[0] % 64;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    size_t left = size - 1, off = 0;
    CHttpHeadReader reader;
    while (left > 0 && !reader.isComplete() && !reader.failed()) {
        size_t n = left < piece ? left : piece;
        size_t used = reader.parseHttpHead(bytes + off, n);
        if (used > n) __builtin_trap();
        off += n;
        left -= n;
    }
    if (reader.isComplete()) {
        CHttpURLResponse& r = reader.response();
        (void)r.valueForHeader("content-length");
        (void)r.valueForHeader("transfer-encoding");
        if (r.getStatusCode() < 100 || r.getStatusCode() > 999) __builtin_trap();
    }
    CHttpURLResponse direct;
    direct.setResponseHead(std::string(bytes, size - 1));
    return 0;
}
