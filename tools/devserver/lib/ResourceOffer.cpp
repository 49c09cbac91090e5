/*
 * Turns a scenario's resource section into an offer for the login replies and into files to hand
 * out. load checks the section, builds the list from its entries and takes the digest of that
 * text; serve puts the same text and entries into a fresh ResourceFiles, so load must have
 * succeeded first. m_entries and m_fails run in parallel, one count for each entry.
 */
#include "tools/devserver/lib/ResourceOffer.h"

#include "FzClient/http/MD5.h"
#include "tools/devserver/lib/DevServer.h"

#include <tinyxml.h>

namespace devserver {
namespace {

bool refuse(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

std::string attribute(const TiXmlElement& e, const char* name) {
    const char* v = e.Attribute(name);
    return v ? v : "";
}

} // namespace

bool ResourceOffer::load(const TiXmlElement& section, std::string* why) {
    m_path = attribute(section, "path");
    if (m_path.empty() || m_path[0] != '/') return refuse(why, "Resources: path must start with /");
    // File names are appended directly, so "/update" has to become "/update/".
    if (m_path.back() != '/') m_path += '/';
    m_entries.clear();
    m_fails.clear();
    for (const TiXmlElement* f = section.FirstChildElement("File"); f; f = f->NextSiblingElement("File")) {
        ResourceFiles::ListEntry e;
        e.clientPath = attribute(*f, "client");
        e.urlPart = attribute(*f, "url");
        e.bytes = f->GetText() ? f->GetText() : "";
        // An entry named like the list would replace it in serve, as both would have the same
        // path.
        if (e.clientPath.empty() || e.urlPart.empty() || e.urlPart == kListName)
            return refuse(why, "Resources: a File wants client and url (not " + std::string(kListName) + ")");
        int fails = 0;
        // A missing attribute leaves fails at 0 and is fine; only a non-number or a negative value
        // is refused.
        if (f->QueryIntAttribute("fails", &fails) == TIXML_WRONG_TYPE || fails < 0)
            return refuse(why, "Resources: a File's fails must be a count");
        m_entries.push_back(std::move(e));
        m_fails.push_back(fails);
    }
    m_list = ResourceFiles::buildList(kListedBase, m_entries);
    if (m_list.empty()) return refuse(why, "Resources: an entry does not fit the resource list");
    m_offer = UpdateOffer();
    section.QueryIntAttribute("version", &m_offer.version);
    // Set before the query, which leaves the value alone when the attribute is missing.
    m_offer.outdatedSource = 20040;
    section.QueryIntAttribute("source", &m_offer.outdatedSource);
    m_offer.listUrl = m_path + kListName;
    m_offer.baseUrl = m_path;
    m_offer.listMd5 = GEngine::MD5::hexOf(m_list);
    return true;
}

void ResourceOffer::serve(DevServer& server) const {
    // The local object may end with this call: the handler set by files.serve holds a copy that
    // shares its state.
    ResourceFiles files;
    files.put(m_path + kListName, m_list);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        files.put(m_path + m_entries[i].urlPart, m_entries[i].bytes);
        files.failNext(m_path + m_entries[i].urlPart, m_fails[i]);
    }
    files.serve(server, m_path);
}

} // namespace devserver
