#pragma once
#include <string>
#include <utility>
#include <vector>

// Writes "BaseData.xml", the game's catalogue: root "BaseData" with the sections
// "Animals", "Scenes", "Products", "Feeds" and "Tools", every value an attribute.
namespace respack {

struct BaseDataElement {
    std::string name = "Item";  // "Const" for the thresholds in "Scenes"
    std::vector<std::pair<std::string, std::string>> attrs;  // values in GBK
};

struct BaseDataSection {
    std::string name;  // "Animals", "Scenes", ...
    std::vector<BaseDataElement> elements;
};

struct BaseDataXml {
    std::vector<BaseDataSection> sections;
    // The declaration the shipped files carry; empty writes none.
    std::string declaration = "<?xml version=\"1.0\" encoding=\"GBK\"?>";

    // Appends an element to the section of that name (made when missing).
    BaseDataXml& add(const std::string& section, BaseDataElement element);
    BaseDataXml& item(const std::string& section, std::vector<std::pair<std::string, std::string>> attrs);
};

std::string writeBaseDataXml(const BaseDataXml& data);

} // namespace respack
