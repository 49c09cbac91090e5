#pragma once
#include <string>

namespace respack {
class BundleWriter;
}

// The demo bundle's tables: the catalogue "BaseData.xml", the text table, the
// newcomer guide, the scene parameters and scene lists, the breeding and task
// tables, the server selection file and the resource-folder marker.
namespace demobundle {

// GBK bytes of a UTF-8 text; false when a character has no GBK code.
bool toGbk(const std::string& utf8, std::string& gbk);

// Game parameters of "/res/scene.dat" the demo sets (the others are 30).
int demoGameParameter(int index);

bool addTables(respack::BundleWriter& out, std::string* error);

} // namespace demobundle
