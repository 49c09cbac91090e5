/*
 * Builds the salted double MD5 a request's signature is measured against and decides whether a
 * given signature matches. accepts first tries signatureOf, whose salt follows the act through
 * paramFor, and gives only login acts a second try with gameParam.
 */
#include "tools/devserver/lib/SignatureRule.h"

#include <cstdio>
#include <openssl/evp.h>

namespace devserver {

std::string SignatureRule::saltFor(int act) const {
    char digits[16];
    // Pads to four digits, so 30 is salted as 0030 while 2030 stays as it is; accepts must use the
    // same format.
    std::snprintf(digits, sizeof digits, "%04d", paramFor(act));
    return prefix + digits + suffix;
}

std::string SignatureRule::signatureOf(const std::string& query, int act) const {
    return md5Hex(md5Hex(query) + saltFor(act));
}

bool SignatureRule::accepts(const std::string& query, int act, const std::string& signature) const {
    if (signature == signatureOf(query, act)) return true;
    if (!loginActs.count(act)) return false;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", gameParam);
    return signature == md5Hex(md5Hex(query) + prefix + digits + suffix);
}

std::string md5Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return std::string();
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

} // namespace devserver
