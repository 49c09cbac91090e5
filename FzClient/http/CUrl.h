#pragma once
#include <string>

namespace GEngine {

// An absolute "http://" URL split into host, port, path and query, with the two
// text encoders that requests need.
class CUrl {
public:
    CUrl();
    CUrl(const std::string& url);
    CUrl(const char* url);
    CUrl(const CUrl& other) = default;
    CUrl& operator=(const CUrl& other) = default;

    // Replaces the text and parses it again (nothing happens for the same text).
    int setUrl(const std::string& url);

    const std::string& getUrl() const { return m_strUrl; }
    const std::string& getHost() const { return m_strHost; }
    const std::string& getPath() const { return m_strPath; }
    const std::string& getQuery() const { return m_strQuery; }
    // 0xFFFF until a URL has been parsed.
    unsigned short getPort() const { return m_nPort; }

    // Form encoding of length bytes of in: " " becomes "+", letters, digits, "-",
    // "." and "_" stay, every other byte becomes "%XX". Writes at most size
    // characters including the terminating NUL, never cutting an escape; returns
    // the number of characters written before the NUL.
    static int urlEncode(const char* in, int length, char* out, int size);
    // Same into a string, without a size limit.
    static std::string urlEncode(const std::string& in);
    // The text a form-encoded value stands for: "+" is a space, "%XX" a byte; a
    // "%" without two hex digits stays as it is.
    static std::string urlDecode(const std::string& in);
    // The value of one hexadecimal digit (either case), or -1.
    static int hexValue(char c);
    // Base64 of the text's bytes into out; a null or empty text leaves out alone.
    static void base64encode(const char* text, std::string& out);

private:
    void parseURL();

    std::string m_strUrl;
    std::string m_strPath;
    std::string m_strHost;
    std::string m_strQuery;
    unsigned short m_nPort = 0xFFFF;
};

} // namespace GEngine
