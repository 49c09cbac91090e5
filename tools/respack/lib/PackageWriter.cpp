/*
 * Builds binary packages and their XML lists in memory, and runs the two pack commands that turn
 * ID=FILE arguments into one output file. Both commands share a routine that parses each argument,
 * reads the file behind it, hands the items to buildPackage and writes the result last, so a bad
 * argument or unreadable file leaves the output untouched.
 */
#include "tools/respack/lib/PackageWriter.h"

#include <tinyxml.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FzCore/base/CByteWriter.h"
#include "FzCore/base/FileBytes.h"

namespace respack {

const char* const kPicPackUsage = "OUT ID=FILE.png...   build a picture package";
const char* const kMeshPackUsage = "OUT ID=FILE.md2...   build a mesh package";

std::string buildPackage(int kind, const std::vector<PackageItem>& items, int entrySize) {
    if (entrySize <= 0) entrySize = kind == kMeshPackage ? 8 : 16;
    // The id and offset take 8 bytes in every entry, so sizes from 1 to 7 are raised to that.
    if (entrySize < 8) entrySize = 8;
    GEngine::CByteWriter w;
    w.zeros(12);
    w.i32le(kind);
    w.i32le(static_cast<int32_t>(items.size()));
    w.i32le(0);
    w.i32le(0);
    // Offsets count from the start of the package, past the 28 header bytes and the table. Two
    // 16-byte entries put the first data at 28 + 32 = 60; if that item has 100 bytes, the second
    // starts at 160. The data loop below must keep the order of this one.
    uint64_t offset = 28 + static_cast<uint64_t>(entrySize) * items.size();
    for (const PackageItem& item : items) {
        w.i32le(item.id);
        // The entry has 32 bits, so offsets hold only while the package stays within 2 GiB;
        // runPackCommand checks the finished size before it writes.
        w.i32le(static_cast<int32_t>(offset));
        if (entrySize >= 16) {
            w.i32le(item.word2);
            w.i32le(item.word3);
        }
        const int written = entrySize >= 16 ? 16 : 8;
        // Zeros fill what the fields leave: a 12-byte entry has 8 bytes of fields and 4 of
        // padding, a 20-byte one 16 and 4.
        if (entrySize > written) w.zeros(static_cast<size_t>(entrySize - written));
        offset += item.data.size();
    }
    for (const PackageItem& item : items)
        w.str(item.data);
    return w.take();
}

std::string buildPackageListXml(const std::string& suffix, const std::vector<PackageListing>& packages,
                                const std::string& rootName) {
    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    TiXmlElement* root = new TiXmlElement(rootName);
    doc.LinkEndChild(root);
    TiXmlElement* suffixElement = new TiXmlElement("suffix");
    suffixElement->SetAttribute("name", suffix);
    root->LinkEndChild(suffixElement);
    TiXmlElement* list = new TiXmlElement("packages");
    root->LinkEndChild(list);
    for (const PackageListing& p : packages) {
        TiXmlElement* e = new TiXmlElement("package");
        e->SetAttribute("name", p.name);
        e->SetAttribute("path", p.path);
        for (const auto& [name, id] : p.files) {
            TiXmlElement* f = new TiXmlElement("file");
            f->SetAttribute("name", name);
            f->SetAttribute("id", id);
            e->LinkEndChild(f);
        }
        list->LinkEndChild(e);
    }
    TiXmlPrinter printer;
    doc.Accept(&printer);
    return printer.Str();
}

namespace {

int runPackCommand(int kind, int argc, char** argv) {
    // argv[0] is the subcommand, argv[1] the output, and the items start at argv[2]. Usage errors
    // return 2, file and size errors 1.
    if (argc < 3) {
        std::fprintf(stderr, "usage: respack %s %s\n", argv[0], kind == kMeshPackage ? kMeshPackUsage : kPicPackUsage);
        return 2;
    }
    std::vector<PackageItem> items;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t eq = arg.find('=');
        char* end = nullptr;
        errno = 0;
        // The number must end exactly at the first '=': "12x=a.png" stops at the x and is refused.
        // Later '=' signs belong to the path. Base 10 reads "010" as ten, not as octal.
        const long long id = eq == std::string::npos ? 0 : std::strtoll(arg.c_str(), &end, 10);
        // Ids are stored as 32-bit words: a larger one would be cut silently.
        if (eq == std::string::npos || end != arg.c_str() + eq || errno == ERANGE || id < INT32_MIN ||
            id > INT32_MAX) {
            std::fprintf(stderr, "respack: \"%s\" is not ID=FILE\n", arg.c_str());
            return 2;
        }
        PackageItem item;
        item.id = static_cast<int32_t>(id);
        if (!GEngine::readWholeFile(arg.substr(eq + 1), item.data)) {
            std::fprintf(stderr, "respack: cannot read %s\n", arg.substr(eq + 1).c_str());
            return 1;
        }
        items.push_back(std::move(item));
    }
    const std::string bytes = buildPackage(kind, items);
    if (bytes.size() > 0x7FFFFFFFu) {
        std::fprintf(stderr, "respack: package larger than 2 GiB\n");
        return 1;
    }
    if (!GEngine::writeFileAtomic(argv[1], bytes)) {
        std::fprintf(stderr, "respack: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

} // namespace

int runPicPackCommand(int argc, char** argv) { return runPackCommand(kPicturePackage, argc, argv); }
int runMeshPackCommand(int argc, char** argv) { return runPackCommand(kMeshPackage, argc, argv); }

} // namespace respack
