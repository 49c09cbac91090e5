#pragma once
#include "tools/devserver/lib/AccountRecords.h"
#include "tools/devserver/lib/ResourceFiles.h"

#include <string>
#include <vector>

class TiXmlElement;

namespace devserver {

class DevServer;

// A resource update the login replies offer, from a scenario section
//   <Resources path="/update/" version="10000" source="20040">
//     <File client="/res/update/notice.txt" url="notice.txt">the bytes</File>
//     <File client=".." url=".." fails="1">..</File>   its first request gets 500
//   </Resources>
// The files and their list ("<path>config.dat") are served under path. A client
// whose list digest ("K") is not this list's is told source (20040 offered,
// 20030 required) with the list's URL; version is the application verdict
// (10000 fine, 20010 this version may not be used). The URLs go out with the
// address the login came to, so any port works; the list's own base URL is a
// fixed one, so its digest stays the same from run to run.
class ResourceOffer {
public:
    static constexpr const char* kListName = "config.dat";
    static constexpr const char* kListedBase = "http://127.0.0.1/";

    // False, with why, for a section the client could not use: no path, a
    // file without client path or URL part, or an entry the list format refuses.
    bool load(const TiXmlElement& section, std::string* why = nullptr);
    const std::string& list() const { return m_list; }
    const std::vector<ResourceFiles::ListEntry>& entries() const { return m_entries; }
    // What the account acts put in the login replies' "Up".
    UpdateOffer offer() const { return m_offer; }
    // Serves the list and the files.
    void serve(DevServer& server) const;

private:
    std::string m_path;
    std::string m_list;
    std::vector<ResourceFiles::ListEntry> m_entries;
    std::vector<int> m_fails;  // per entry: its first requests that fail
    UpdateOffer m_offer;
};

} // namespace devserver
