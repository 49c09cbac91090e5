/*
 * Wraps property-list XML and sends files through the plistutil command twice, to binary and back
 * to XML, so that the result can be compared as text. Both conversions run through the shell with
 * quoted paths, and the first one that fails ends the work with an empty string.
 */
#include "tests/support/PlistUtil.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/TempDir.h"

namespace tillora::test {
namespace {

bool run(const std::string& command) {
    const int status = std::system(command.c_str());
    // system() gives -1 when no child could be made, else a wait status. The shell exits with 127
    // for an unknown command, so a missing tool is false too.
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string quoted(const std::string& path) {
    std::string out = "'";
    // A quote cannot be escaped inside single quotes, so it closes them, adds an escaped quote and
    // reopens them: it's becomes 'it'\''s'.
    for (char c : path) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

std::string plistDocument(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

std::string plistutilCanonical(const std::string& path) {
    TempDir dir;
    const std::string bin = dir.file("value.bin");
    const std::string xml = dir.file("value.xml");
    if (!run("plistutil -i " + quoted(path) + " -o " + quoted(bin) + " -f bin 2>/dev/null")) return std::string();
    if (!run("plistutil -i " + quoted(bin) + " -o " + quoted(xml) + " -f xml 2>/dev/null")) return std::string();
    return readFile(xml);
}

std::string plistutilCanonicalText(const std::string& xml) {
    TempDir dir;
    return plistutilCanonical(dir.write("value.plist", xml));
}

} // namespace tillora::test
