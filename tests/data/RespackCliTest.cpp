// The respack subcommands as a user meets them: bad arguments and unreadable inputs
// end with a message and a non-zero status, and nothing lands outside the folders
// the user named.
#include "tools/respack/lib/CFontGenerator.h"
#include "tools/respack/lib/CfgPackWriter.h"
#include "tools/respack/lib/PackageWriter.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using tillora::test::TempDir;

namespace {

using Command = int (*)(int, char**);

// What a command run leaves for the checks: its return value and its stderr text. Stdout is
// captured too but dropped, so nothing here depends on it.
struct Outcome {
    int rc;
    std::string err;
};

// Takes the arguments by value because the commands want writable char pointers: argv points into
// these strings, which live until the call has returned. The array holds exactly argc pointers
// with no null after them.
Outcome run(Command command, std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& s : args) argv.push_back(s.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int rc = command(static_cast<int>(argv.size()), argv.data());
    // Fetching the text also ends the capture. GoogleTest allows one capture per stream at a time,
    // so skipping this would make the next run abort, even though the text is unused.
    testing::internal::GetCapturedStdout();
    return {rc, testing::internal::GetCapturedStderr()};
}

// Collects files and folders at any depth, relative to the given folder. Comparing the whole set
// also catches an extra file, which checking for expected names would miss.
std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        out.insert(fs::relative(e.path(), folder).string());
    return out;
}

} // namespace

// Five of the six names hold a parent step, a dot, a subfolder or an absolute path, and are left
// out. One bad entry does not stop the rest: kept.xml comes last and is still written.
TEST(RespackCli, UnpackWritesOnlyInsideItsFolder) {
    TempDir dir;
    std::string bytes;
    ASSERT_TRUE(respack::buildCfgPack({{"../escaped", "a"},
                                       {"..", "b"},
                                       {".", "c"},
                                       {"sub/inner", "d"},
                                       {"/abs", "e"},
                                       {"kept.xml", "<ok/>"}},
                                      bytes));
    // The output folder sits one level down on purpose: "../escaped" would land at packs/escaped,
    // still inside the temporary folder, where namesIn sees it.
    dir.write("packs/cfg.dat", bytes);
    const Outcome o = run(respack::runUnpackCommand, {"unpack", dir.file("packs/cfg.dat"), dir.file("packs/out")});
    EXPECT_NE(o.rc, 0) << "entries left out are a failure, not a success";
    EXPECT_NE(o.err.find("../escaped"), std::string::npos) << o.err;
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"packs", "packs/cfg.dat", "packs/out", "packs/out/kept.xml"}));
    EXPECT_EQ(tillora::test::readFile(dir.file("packs/out/kept.xml")), "<ok/>");
}

// The counterpart to the test above: with plain names nothing is left out, so the status is 0. The
// out folder does not exist beforehand, so the command has to create it.
TEST(RespackCli, UnpackOfASafePackSucceeds) {
    TempDir dir;
    std::string bytes;
    ASSERT_TRUE(respack::buildCfgPack({{"a.xml", "1"}, {"b.xml", "22"}}, bytes));
    dir.write("cfg.dat", bytes);
    const Outcome o = run(respack::runUnpackCommand, {"unpack", dir.file("cfg.dat"), dir.file("out")});
    EXPECT_EQ(o.rc, 0) << o.err;
    EXPECT_EQ(tillora::test::readFile(dir.file("out/b.xml")), "22");
}

TEST(RespackCli, BadArgumentsAndUnreadableInputsFailWithAMessage) {
    TempDir dir;
    const std::string file = dir.write("plain.txt", "not a pack");
    const std::string out = dir.file("out.dat");
    // Ids must fit a 32-bit int. This one is far above 2147483647, the next is one below
    // -2147483648; both count as bad arguments, not as failed work.
    const std::string tooBigId = "99999999999=" + file;
    const std::string negativeTooBig = "-2147483649=" + file;
    // Status 2 means the command line itself is wrong, such as a missing value, an unknown option
    // or a malformed number. Status 1 means the arguments parsed but the work failed. "1=" for
    // meshpack shows the line between them: the id is fine and the empty path fails only later, so
    // it gives 1.
    struct Case {
        Command command;
        std::vector<std::string> args;
        int rc;
    } const cases[] = {
        {respack::runPackCommand, {"pack"}, 2},
        {respack::runPackCommand, {"pack", dir.file("missing"), out}, 1},
        {respack::runPackCommand, {"pack", file, out}, 1},
        {respack::runUnpackCommand, {"unpack"}, 2},
        {respack::runUnpackCommand, {"unpack", dir.file("missing")}, 1},
        {respack::runUnpackCommand, {"unpack", dir.path()}, 1},
        {respack::runUnpackCommand, {"unpack", file}, 1},
        {respack::runPicPackCommand, {"picpack", out}, 2},
        {respack::runPicPackCommand, {"picpack", out, "noequals"}, 2},
        {respack::runPicPackCommand, {"picpack", out, "x1=" + file}, 2},
        {respack::runPicPackCommand, {"picpack", out, tooBigId}, 2},
        {respack::runPicPackCommand, {"picpack", out, negativeTooBig}, 2},
        {respack::runPicPackCommand, {"picpack", out, "1=" + dir.file("missing.png")}, 1},
        {respack::runMeshPackCommand, {"meshpack", out, "1="}, 1},
        {respack::runMeshPackCommand, {"meshpack", dir.file("no/such/folder/m.dat"), "1=" + file}, 1},
        {respack::runFontCommand, {"font"}, 2},
        {respack::runFontCommand, {"font", out, "--face"}, 2},
        {respack::runFontCommand, {"font", out, "--face", "abc"}, 2},
        {respack::runFontCommand, {"font", out, "--face", "-1"}, 2},
        {respack::runFontCommand, {"font", out, "--face", "1x"}, 2},
        {respack::runFontCommand, {"font", out, "--set", "ascii:0:1"}, 2},
        {respack::runFontCommand, {"font", out, "--ttf", dir.file("missing.ttf")}, 1},
        {respack::runFontCommand, {"font", out, "--ttf", file}, 1},
        {respack::runFontCommand, {"font", out, "--bogus"}, 2},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        const Outcome o = run(c.command, c.args);
        EXPECT_EQ(o.rc, c.rc) << shown << "\n" << o.err;
        EXPECT_FALSE(o.err.empty()) << shown;
        EXPECT_FALSE(fs::exists(out)) << shown << ": nothing is written on failure";
        // The checks above do not end the loop, so a file left by one failing case would make
        // later cases fail as well. Removing a path that does not exist is no error.
        fs::remove(out);
    }
}

// Both ends of the int range are valid ids, next to the rejected ones in the table above. The
// lower end needs care when parsing: its magnitude, 2147483648, does not fit an int before the
// sign is applied.
TEST(RespackCli, PicPackTakesTheWholeIdRange) {
    TempDir dir;
    const std::string file = dir.write("p.png", "png bytes");
    const Outcome o = run(respack::runPicPackCommand,
                          {"picpack", dir.file("pics.dat"), "2147483647=" + file, "-2147483648=" + file});
    EXPECT_EQ(o.rc, 0) << o.err;
    EXPECT_TRUE(fs::exists(dir.file("pics.dat")));
}
