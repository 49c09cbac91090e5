/*
 * Reads numbers and texts from TinyXML elements and parses whole documents from memory or the
 * configuration pack. The numeric readers fetch the text first and fall back to the caller's
 * default when there is none. Returned char pointers belong to the document and end with it, while
 * the std::string forms copy.
 */
#include "FzClient/data/XmlRead.h"

#include "FzClient/data/CfgPack.h"

#include <cerrno>
#include <cstdlib>

namespace GEngine {

int textToInt(const char* text) {
    if (!text) return 0;
    // strtoll saturates instead of overflowing; the cast keeps the low 32 bits as
    // atol on a 64-bit long would.
    const long long v = std::strtoll(text, nullptr, 10);
    // Example: "4294967295" becomes -1 here, and casting that back to uint32_t restores
    // 4294967295.
    return static_cast<int>(static_cast<uint32_t>(static_cast<unsigned long long>(v)));
}

const char* getElementText(const TiXmlElement* parent, const char* name) {
    if (!parent || !name) return nullptr;
    const TiXmlElement* child = parent->FirstChildElement(name);
    return child ? child->GetText() : nullptr;
}

// A null result with present true means the child exists but has no text.
const char* getElementTextJudgeTag(const TiXmlElement* parent, const char* name, bool& present) {
    present = false;
    if (!parent || !name) return nullptr;
    const TiXmlElement* child = parent->FirstChildElement(name);
    if (!child) return nullptr;
    present = true;
    return child->GetText();
}

bool getElementText(const TiXmlElement* parent, const char* name, std::string& out) {
    const char* text = getElementText(parent, name);
    if (!text) return false;
    out = text;
    return true;
}

int getElementInt(const TiXmlElement* parent, const char* name, int def) {
    const char* text = getElementText(parent, name);
    // Text without digits gives 0 rather than def; the 64-bit readers return def for it.
    return text ? textToInt(text) : def;
}

uint64_t getElementInt64(const TiXmlElement* parent, const char* name, uint64_t def) {
    const char* text = getElementText(parent, name);
    if (!text || !*text) return def;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text, &end, 10);
    return end == text ? def : static_cast<uint64_t>(v);
}

int64_t getElementSignedInt64(const TiXmlElement* parent, const char* name, int64_t def) {
    const char* text = getElementText(parent, name);
    if (!text || !*text) return def;
    // strtoll sets errno on overflow but does not clear it on success, so an older ERANGE would
    // reject a valid number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    return (end == text || errno == ERANGE) ? def : static_cast<int64_t>(v);
}

int getAtrributeInt(const TiXmlElement* element, const char* name, int def) {
    if (!element || !name) return def;
    const char* text = element->Attribute(name);
    return text ? textToInt(text) : def;
}

bool getAtrributeText(const TiXmlElement* element, const char* name, std::string& out) {
    if (!element || !name) return false;
    const char* text = element->Attribute(name);
    if (!text) return false;
    out = text;
    return true;
}

bool parseXmlText(TiXmlDocument& doc, const char* text) {
    if (!text) return false;
    // Parse adds nodes to the document, so a reused one would otherwise keep its former elements
    // in front.
    doc.Clear();
    doc.Parse(text, nullptr, TIXML_ENCODING_LEGACY);
    return !doc.Error();
}

bool parseCfgXml(TiXmlDocument& doc, const std::string& packPath, const std::string& entryName, std::string* error) {
    std::unique_ptr<char[]> data = readCfgData(packPath, entryName, nullptr, error);
    if (!data) return false;
    // The document holds its own copies, so the buffer may be freed on return.
    if (!parseXmlText(doc, data.get())) {
        if (error) *error = entryName + ": " + (doc.ErrorDesc() ? doc.ErrorDesc() : "parse error");
        return false;
    }
    return true;
}

} // namespace GEngine
