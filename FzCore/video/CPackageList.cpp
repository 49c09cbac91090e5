/*
 * Builds the packages named by an XML list and finds which one holds an id. load() adds those that
 * open, in document order, and find() walks them in that order, so earlier packages take
 * precedence. The list owns the packages, so pointers from find() last until clear() or its
 * destruction.
 */
#include "FzCore/video/CPackageList.h"

#include <cstdio>

namespace GEngine {

bool CPackageList::load(const TiXmlDocument& doc, bool anySibling, const std::string& resourceFolder,
                        const char* owner, std::string& error) {
    std::string suffix;
    std::vector<CPackageFile::Listing> listings;
    if (!CPackageFile::readPackageList(doc, anySibling, suffix, listings, error)) return false;
    bool allRead = true;
    for (CPackageFile::Listing& listing : listings) {
        auto pkg = std::make_unique<CPackageFile>(listing.name, resourceFolder + listing.path, suffix);
        if (!pkg->open()) {
            error = pkg->error();
            std::fprintf(stderr, "%s: %s\n", owner, error.c_str());
            allRead = false;
            continue;
        }
        pkg->fileNames() = std::move(listing.files);
        m_packages.push_back(std::move(pkg));
    }
    return allRead;
}

CPackageFile* CPackageList::find(int id, const std::string& package) const {
    for (const auto& p : m_packages) {
        if (!package.empty()) {
            // The first package of that name decides; a later one with the same name is not
            // searched.
            if (p->name() == package) return p->find(id) ? p.get() : nullptr;
            continue;
        }
        if (p->find(id)) return p.get();
    }
    return nullptr;
}

void CPackageList::reopenAll(const char* owner) {
    // A package that fails to reopen stays listed with an empty index, so find() passes over it
    // and a later call can bring it back.
    for (auto& p : m_packages)
        if (!p->reopen()) std::fprintf(stderr, "%s: %s\n", owner, p->error().c_str());
}

std::vector<std::string> CPackageList::names() const {
    std::vector<std::string> out;
    out.reserve(m_packages.size());
    for (const auto& p : m_packages) out.push_back(p->name());
    return out;
}

} // namespace GEngine
