/*
 * Builds the text table in one pass, keeping the given order and any duplicate ids.
 */
#include "tools/respack/lib/LanguageXmlWriter.h"

#include "tools/respack/lib/XmlText.h"

namespace respack {

std::string writeLanguageXml(const std::vector<std::pair<unsigned, std::string>>& items) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<Language>\n";
    // The text should already be GBK, as nothing here converts it.
    for (const auto& [id, text] : items)
        xml += "  <Item id=\"" + std::to_string(id) + "\" dsp=\"" + xmlEscape(text) + "\"/>\n";
    xml += "</Language>\n";
    return xml;
}

} // namespace respack
