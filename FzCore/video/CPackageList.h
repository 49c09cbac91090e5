#pragma once
#include <memory>
#include <string>
#include <vector>

#include "FzCore/video/CPackageFile.h"

class TiXmlDocument;

namespace GEngine {

// The open packages of one package list ("texture.xml" or "mesh.xml"), in lookup
// order. The texture cache and the mesh cache keep one each.
class CPackageList {
public:
    // Opens every package the document lists, relative to resourceFolder (see
    // CPackageFile::readPackageList for anySibling). A package that is missing or
    // damaged is skipped and logged under owner; error says why and the result is
    // false, while the packages before and after it stay registered.
    bool load(const TiXmlDocument& doc, bool anySibling, const std::string& resourceFolder, const char* owner,
              std::string& error);

    // The package holding id: with a name only that package, else the first in list order.
    CPackageFile* find(int id, const std::string& package) const;
    // Closes and opens every package again, index included; failures are logged under owner.
    void reopenAll(const char* owner);
    std::vector<std::string> names() const;
    void clear() { m_packages.clear(); }

private:
    std::vector<std::unique_ptr<CPackageFile>> m_packages;
};

} // namespace GEngine
