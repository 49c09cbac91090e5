#include "tests/support/PlistUtil.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/TempDir.h"

namespace tillora::test {
namespace {

bool run(const std::string& command) {
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string quoted(const std::string& path) {
    std::string out = "'";
    for (char c : path) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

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
