// Reply bodies: any framing (length, chunked, until close) and any content
// coding (none, gzip, deflate) over any bytes must decode, fail cleanly or ask
// for more; decoded pieces never exceed the output buffer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FzClient/http/CHttpBodyReader.h"
#include "FzClient/http/CHttpURLResponse.h"
#include "FzClient/http/IMethodDelegate.h"
#include "fuzz/FuzzSeeds.h"
#include "tests/support/ZlibPack.h"

#include <cstdio>
#include <vector>
#include <zlib.h>

using namespace GEngine;

// Selector bytes (framing, coding, piece size) followed by a body.
extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    std::string text;
    for (int i = 0; i < 900; ++i) text += static_cast<char>('a' + (i * 7) % 26);
    // As zlib window bits, 31 asks for a gzip wrapper and 15 for a zlib one, the form HTTP calls
    // deflate.
    const std::string gz = tillora::test::zlibPack(text, 31), zl = tillora::test::zlibPack(text, 15);
    // One chunk with its size in hex (900 bytes give "384"), an extension, then the last chunk and
    // a trailer field.
    auto chunk = [](const std::string& b) {
        char size[16];
        snprintf(size, sizeof size, "%zx", b.size());
        return std::string(size) + ";ext=1\r\n" + b + "\r\n0\r\nX-T: 1\r\n\r\n";
    };
    // The selectors' length is given because they contain NULs. Here the head declares 900 / 2 + 5
    // = 455 bytes, so the rest of the text lies past the body's end.
    out->push_back(std::string("\x00\x00\x05", 3) + text);
    out->push_back(std::string("\x01\x00\x11", 3) + chunk(text));
    out->push_back(std::string("\x01\x01\x20", 3) + chunk(gz));
    // The declared length is half of the gzip data, so the stream ends early; the third byte 0
    // feeds it one byte at a time.
    out->push_back(std::string("\x00\x01\x00", 3) + gz);
    out->push_back(std::string("\x02\x02\x07", 3) + zl);
    out->push_back(std::string("\x03\x01\x01", 3));
}

namespace {

// Traps on an empty or oversized piece, and reads the last byte through a volatile so the access
// is really made and a length past the buffer can be caught.
class Sink : public IMethodDelegate {
public:
    void didReceiveResponse(const CHttpMethod*, CHttpURLResponse&) override {}
    void didReceiveData(const CHttpMethod*, char* data, unsigned int length) override {
        if (length == 0 || length > CHttpBodyReader::kOutputBytes) __builtin_trap();
        volatile char touch = data[length - 1];
        (void)touch;
        total += length;
    }
    void didFinishLoading(const CHttpMethod*) override {}
    void didFailWithError(const CHttpMethod*, eHttpError, const char*) override {}
    uint64_t total = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The three selector bytes must be there before they are read; the body after them may be
    // empty.
    if (size < 3) return 0;
    static const char* kFraming[] = {"Content-Length: %LEN%\r\n", "Transfer-Encoding: chunked\r\n", "",
                                     "Content-Length: 0\r\n"};
    static const char* kCoding[] = {"", "Content-Encoding: gzip\r\n", "Content-Encoding: deflate\r\n"};
    const char* bytes = reinterpret_cast<const char*>(data + 3);
    const size_t n = size - 3;
    std::string framing = kFraming[data[0] % 4];
    size_t at = framing.find("%LEN%");
    // The third byte shifts the declared length by 0 to 15 around half the body, so a long body
    // runs past it and a very short one can fall short of it.
    if (at != std::string::npos) framing.replace(at, 5, std::to_string(n / 2 + data[2] % 16));
    CHttpURLResponse response;
    response.setResponseHead("HTTP/1.1 200 OK\r\n" + framing + kCoding[data[1] % 3] + "\r\n");
    Sink sink;
    CHttpBodyReader reader;
    if (!reader.initHttpBodyReader(response, &sink, nullptr)) return 0;
    // Pieces are 1 to 97 bytes long, so heads of chunks and compressed data get split at varying
    // places: 0x20 gives 33.
    const size_t piece = 1 + data[2] % 97;
    // A reply may be complete before any body byte, as with a length of 0; the loop must then feed
    // nothing.
    CHttpBodyReader::eResult r = reader.isComplete() ? CHttpBodyReader::BODY_COMPLETE : CHttpBodyReader::BODY_MORE;
    for (size_t off = 0; off < n && r == CHttpBodyReader::BODY_MORE; off += piece)
        r = reader.parseHttpBody(bytes + off, n - off < piece ? n - off : piece);
    // Only a reader still asking for more is told of the close: it is the normal end of a body
    // without a length, and cuts short one that has a length or chunks.
    if (r == CHttpBodyReader::BODY_MORE) reader.peerClosed();
    return 0;
}
