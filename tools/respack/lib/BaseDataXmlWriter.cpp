/*
 * Collects catalogue elements by section and writes them out as one XML text. Sections appear in
 * the order in which they were first added, and elements in the order they came.
 */
#include "tools/respack/lib/BaseDataXmlWriter.h"

#include "tools/respack/lib/XmlText.h"

namespace respack {

BaseDataXml& BaseDataXml::add(const std::string& section, BaseDataElement element) {
    for (BaseDataSection& s : sections) {
        if (s.name == section) {
            s.elements.push_back(std::move(element));
            return *this;
        }
    }
    // Reached when no section has this name yet, so the calls for one section need not follow each
    // other.
    sections.push_back({section, {std::move(element)}});
    return *this;
}

BaseDataXml& BaseDataXml::item(const std::string& section, std::vector<std::pair<std::string, std::string>> attrs) {
    BaseDataElement e;
    e.attrs = std::move(attrs);
    return add(section, std::move(e));
}

std::string writeBaseDataXml(const BaseDataXml& data) {
    std::string out;
    if (!data.declaration.empty()) out += data.declaration + "\n";
    out += "<BaseData>\n";
    for (const BaseDataSection& s : data.sections) {
        out += "  <" + s.name + ">\n";
        for (const BaseDataElement& e : s.elements) {
            out += "    <" + e.name;
            // Attribute values are escaped, but section, element and attribute names are written
            // as given and must be valid XML names.
            for (const auto& [key, value] : e.attrs) out += " " + key + "=\"" + xmlEscape(value) + "\"";
            out += "/>\n";
        }
        out += "  </" + s.name + ">\n";
    }
    out += "</BaseData>\n";
    return out;
}

} // namespace respack
