#pragma once
#include <string>
#include <utility>
#include <vector>

namespace devserver {

// How a reply body goes on the wire.
enum class BodyEncoding {
    AsAsked,  // gzip when the request's Accept-Encoding names gzip, else identity
    Identity,
    Gzip,
};

// Ways a reply can fail on purpose.
enum class Drop {
    None,
    BeforeHead,  // the connection is shut before anything is written
    MidBody,     // the head and dropAfterBytes bytes of the body, then the close
};

// One scripted answer: what the server writes for a request and how.
struct Reply {
    int status = 200;
    std::string body;
    // The game result code the body carries, for the log; -1 when the body is not
    // a game envelope.
    int resultCode = -1;
    // Wait before the head is written (the server's stop ends the wait).
    int delayMs = 0;
    // Chunked transfer coding, the body cut into chunkBytes pieces.
    bool chunked = false;
    size_t chunkBytes = 7;
    BodyEncoding encoding = BodyEncoding::AsAsked;
    Drop drop = Drop::None;
    size_t dropAfterBytes = 0;
    // Above 0: the body is written one byte per interval, chunked.
    int trickleMs = 0;
    std::string contentType = "text/xml; charset=UTF-8";
    std::vector<std::pair<std::string, std::string>> headers;
    // Added to the request's log line (what the server's author should know).
    std::string logNote;

    // Any bytes as the body (not an envelope).
    static Reply raw(std::string body, int status = 200);

    // Builder steps, so a test can write Envelope(...).reply().delay(300).gzip().
    Reply& delay(int ms);
    Reply& chunk(size_t pieceBytes = 7);
    Reply& gzip();
    Reply& identity();
    Reply& dropBeforeHead();
    Reply& dropMidBody(size_t bytesSent);
    Reply& trickle(int intervalMs);
    Reply& header(const std::string& name, const std::string& value);
};

// The gzip member (RFC 1952) of the bytes; empty on a zlib failure.
std::string gzipBytes(const std::string& bytes);
// The gzip member of prefix followed by count copies of fill, compressed as it
// streams, so a body that inflates far beyond memory is cheap to make.
std::string gzipFill(const std::string& prefix, char fill, unsigned long long count);

} // namespace devserver
