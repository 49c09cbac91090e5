/*
 * Writes the scenario as loaded, with the ranch world's present state put into it, to the save
 * file. The constructor clones the root, so later saves do not depend on the Scenario object; each
 * save changes a further clone, which leaves m_root as it was loaded.
 */
#include "tools/devserver/lib/ScenarioSaver.h"

#include <tinyxml.h>

#include "FzCore/base/FileBytes.h"
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/Scenario.h"

namespace devserver {

ScenarioSaver::ScenarioSaver(const Scenario& scenario, std::string path) : m_path(std::move(path)) {
    if (const TiXmlElement* root = scenario.root()) m_root.reset(static_cast<TiXmlElement*>(root->Clone()));
}

ScenarioSaver::~ScenarioSaver() = default;

bool ScenarioSaver::save(const RanchWorld& world, std::string* error) const {
    TiXmlDocument doc;
    // LinkEndChild hands the node to the document, which deletes it; the same holds for root
    // below.
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    // Without a loaded root a bare Scenario element is used, the root name Scenario::parse asks
    // for.
    TiXmlElement* root = m_root ? static_cast<TiXmlElement*>(m_root->Clone()) : new TiXmlElement("Scenario");
    doc.LinkEndChild(root);
    world.writeInto(*root);
    TiXmlPrinter printer;
    printer.SetIndent("  ");
    doc.Accept(&printer);
    if (GEngine::writeFileAtomic(m_path, printer.Str())) return true;
    if (error) *error = "cannot write " + m_path;
    return false;
}

} // namespace devserver
