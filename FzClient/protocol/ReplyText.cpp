/*
 * Converts UTF-8 reply text to GBK through one bounded buffer. The element overloads only look the
 * text up and hand it to the pointer overload, which does the conversion.
 */
#include "FzClient/protocol/ReplyText.h"

#include "FzClient/data/TextCodec.h"
#include "FzClient/data/XmlRead.h"

#include <vector>

namespace GEngine {

std::string replyTextGbk(const char* utf8, size_t bytes) {
    if (!utf8 || !*utf8) return std::string();
    // Zero and oversized limits both become 3072, so the buffer is never empty.
    if (bytes == 0 || bytes > kReplyTextBytes) bytes = kReplyTextBytes;
    std::vector<char> out(bytes, '\0');
    if (utf8ToGbk(utf8, out.data(), static_cast<unsigned>(out.size())) < 0) return std::string();
    return std::string(out.data());
}

std::string replyTextGbk(const TiXmlElement* parent, const char* name, bool* present) {
    return replyTextGbk(parent, name, kReplyTextBytes, present);
}

std::string replyTextGbk(const TiXmlElement* parent, const char* name, size_t bytes, bool* present) {
    bool exists = false;
    const char* text = getElementTextJudgeTag(parent, name, exists);
    if (present) *present = exists;
    return replyTextGbk(text, bytes);
}

// Text that fails conversion still returns true and leaves out empty; only a missing text leaves
// it untouched.
bool takeReplyText(const TiXmlElement* parent, const char* name, std::string& out) {
    const char* text = getElementText(parent, name);
    if (!text) return false;
    out = replyTextGbk(text);
    return true;
}

} // namespace GEngine
