#include "FzClient/protocol/ReplyText.h"

#include "FzClient/data/TextCodec.h"
#include "FzClient/data/XmlRead.h"

#include <vector>

namespace GEngine {

std::string replyTextGbk(const char* utf8) {
    if (!utf8 || !*utf8) return std::string();
    std::vector<char> out(kReplyTextBytes, '\0');
    if (utf8ToGbk(utf8, out.data(), static_cast<unsigned>(out.size())) < 0) return std::string();
    return std::string(out.data());
}

std::string replyTextGbk(const TiXmlElement* parent, const char* name, bool* present) {
    bool exists = false;
    const char* text = getElementTextJudgeTag(parent, name, exists);
    if (present) *present = exists;
    return replyTextGbk(text);
}

bool takeReplyText(const TiXmlElement* parent, const char* name, std::string& out) {
    const char* text = getElementText(parent, name);
    if (!text) return false;
    out = replyTextGbk(text);
    return true;
}

} // namespace GEngine
