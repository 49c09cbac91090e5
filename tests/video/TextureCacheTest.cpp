/*
 * Writes packages of one-pixel PNG pictures into a temporary folder, loads them through an XML
 * list and checks which picture an id leads to. The pixel's colour identifies the picture: item()
 * puts it into a package, the cache finds and decodes it, and colourOf() turns it back into a
 * number. The resource folder has to be set before the list is loaded, because package paths are
 * taken relative to it. Several tests change a package file after loading, to pin down when the
 * cache must read its index again. The last test feeds the cache a package built by the picpack
 * command.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <memory>

#include "FzCore/base/CByteWriter.h"
#include "FzCore/base/CMissingAssets.h"
#include "FzCore/base/FileBytes.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/COpenglTexture.h"
#include "FzCore/video/CTextureCache.h"
#include "FzCore/video/IImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/VideoFixtures.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

// A 1x1 RGB picture of one colour (0xRRGGBB).
std::string solid(uint32_t rgb) { return pngOf(1, 1, 2, {rgb << 8 | 0xFF}); }

// The colour of a decoded 1x1 picture, or -1 for none.
long colourOf(IImage* image) {
    // No colour can be mistaken for -1, since real ones lie between 0 and 0xFFFFFF.
    if (!image) return -1;
    const uint8_t* p = static_cast<const uint8_t*>(image->lock());
    const long c = long{p[0]} << 16 | long{p[1]} << 8 | p[2];
    // The caller's reference ends here, after the bytes are read, so a getImage() result can be
    // passed straight in but must not be used afterwards.
    image->release();
    return c;
}

respack::PackageItem item(int id, uint32_t rgb) {
    respack::PackageItem i;
    i.id = id;
    i.data = solid(rgb);
    return i;
}

// Touches no GL: textures are made but never locked.
class TextureCacheTest : public ::testing::Test {
protected:
    CTextureCache& cache() { return *driver.getCTextureCache(); }

    // Writes the package files and their list, then loads the list. The result is LoadConfigFile's
    // own, which is false as soon as one package fails even if others were loaded.
    bool load(const std::vector<PackageFixture>& packages) {
        const std::string xml = writePackages(dir.path(), packages);
        dir.write("texture.xml", xml);
        cache().setResourceFolder(dir.path());
        return cache().LoadConfigFile(dir.file("texture.xml"));
    }
    // Mirrors how the cache builds a file name: resource folder, the package's path, its name,
    // then the suffix. It fits packages listed under /res/.
    std::string packagePath(const std::string& name) const { return dir.path() + "/res/" + name + ".pkg"; }

    // Declared before the driver and so destroyed after it: the cache goes first, while the folder
    // object it read from still exists.
    TempDir dir;
    COpenglDriver driver;
};

TEST_F(TextureCacheTest, EmptyPackageNameSearchesPackagesInListOrder) {
    // Id 2 is in both packages with different colours, which shows which of them answered.
    ASSERT_TRUE(load({{"A", "/res/", 0, {item(1, 0x110000), item(2, 0x220000)}},
                      {"B", "/res/", 0, {item(2, 0x002200), item(3, 0x003300)}}}));
    EXPECT_EQ(cache().getPackageNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(colourOf(cache().getImage(1)), 0x110000);
    EXPECT_EQ(colourOf(cache().getImage(2)), 0x220000); // first listed wins
    EXPECT_EQ(colourOf(cache().getImage(2, "B")), 0x002200);
    EXPECT_EQ(colourOf(cache().getImage(3)), 0x003300);
    EXPECT_EQ(colourOf(cache().getImage(3, "A")), -1); // only the named package
    // An unknown package name gives nothing; it does not fall back to searching all packages.
    EXPECT_EQ(colourOf(cache().getImage(3, "nope")), -1);
    EXPECT_EQ(colourOf(cache().getImage(4)), -1);
    EXPECT_EQ(colourOf(driver.getImage(2, "B")), 0x002200);
}

// A texture asked for and not found draws as a plain box: its id is noted once,
// whether no package lists it or its package file is missing; found ones are not.
TEST_F(TextureCacheTest, TexturesNotFoundAreNotedOnce) {
    dir.write("texture.xml", writePackages(dir.path(), {{"A", "/res/", 0, {item(1, 0x110000)}},
                                                        {"B", "/res/", 0, {item(5, 0x550000)}}}));
    // The list still names B, so its load fails and LoadConfigFile returns false, yet A stays
    // usable.
    std::remove(packagePath("B").c_str());
    cache().setResourceFolder(dir.path());
    EXPECT_FALSE(cache().LoadConfigFile(dir.file("texture.xml")));
    // The notes are static and shared by the whole process, so they are emptied before the lookups
    // and again at the end for the tests that follow.
    CMissingAssets::clear();
    testing::internal::CaptureStderr();
    ITexture* found = cache().getTexture(1);
    EXPECT_NE(found, nullptr);
    // Ids 2 and 5 are asked for three times but produce one line each. The id -1 stands for no
    // picture and is not noted.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(cache().getTexture(2), nullptr);  // in no package
        EXPECT_EQ(cache().getTexture(5), nullptr);  // its package is missing
        EXPECT_EQ(cache().getTexture(-1), nullptr);  // no picture asked for
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "assets: no picture 2\nassets: no picture 5\n");
    EXPECT_EQ(CMissingAssets::pictures(), (std::set<int>{2, 5}));
    EXPECT_TRUE(CMissingAssets::texts().empty());
    // getTexture() handed out a reference, which is given back here.
    if (found) found->release();
    CMissingAssets::clear();
}

TEST_F(TextureCacheTest, RepeatedIdInOnePackageTakesTheFirstEntry) {
    // Both entries are intact pictures, so the colour alone tells which one the index kept.
    ASSERT_TRUE(load({{"A", "/res/", 0, {item(7, 0x0000AA), item(7, 0x0000BB)}}}));
    EXPECT_EQ(colourOf(cache().getImage(7)), 0x0000AA);
}

TEST_F(TextureCacheTest, MeshPackageGivesNoPictures) {
    // The item holds a valid PNG, so it is the package's kind that keeps it from being offered,
    // not a failed decode. Loading such a package still counts as success.
    PackageFixture meshes{"M", "/res/", respack::kMeshPackage, {item(9, 0x123456)}};
    ASSERT_TRUE(load({meshes}));
    EXPECT_EQ(colourOf(cache().getImage(9)), -1);
    EXPECT_EQ(colourOf(cache().getImage(9, "M")), -1);
    EXPECT_EQ(cache().getTexture(9), nullptr);
}

TEST_F(TextureCacheTest, SecondGetTextureSharesTheTextureWithoutDecoding) {
    ASSERT_TRUE(load({{"A", "/res/", 0, {item(1, 0x010203)}}}));
    ITexture* first = cache().getTexture(1);
    ASSERT_NE(first, nullptr);
    // Kept as a starting point so that the check below measures the one reference added by the
    // second call, whatever the cache holds for itself.
    const int refs = first->getRefCount();
    // The package is overwritten with junk in place: a decode would now fail.
    { std::ofstream(packagePath("A"), std::ios::binary | std::ios::trunc) << std::string(100, 'j'); }
    // No package is called "another"; a texture already cached is found by its id before the
    // package name matters.
    ITexture* second = driver.getTexture(1, "another");
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->getRefCount(), refs + 1);
    EXPECT_TRUE(cache().holdsTexture(first));
}

TEST_F(TextureCacheTest, TextureKeepsThePackageItCameFrom) {
    // Id 5 is in both packages and a search without a name would stop at A, so a texture that lost
    // its origin would come back red instead of green.
    ASSERT_TRUE(load({{"A", "/res/", 0, {item(5, 0xAA0000), item(6, 0xCC0000)}},
                      {"B", "/res/", 0, {item(5, 0x00BB00)}}}));
    ITexture* fromB = cache().getTexture(5, "B");
    ASSERT_NE(fromB, nullptr);
    EXPECT_EQ(fromB->getName(), "B");
    EXPECT_EQ(fromB->getId(), 5);
    EXPECT_EQ(fromB->getSize(), CDimension2di(1, 1));
    EXPECT_EQ(fromB->getColorFormat(), ECF_R8G8B8);
    // A re-upload asks for the picture by the texture's own id and name.
    EXPECT_EQ(colourOf(driver.getImage(fromB->getId(), fromB->getName())), 0x00BB00);
    // Found by the default search, it still names the package.
    ITexture* six = cache().getTexture(6);
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->getName(), "A");
}

TEST_F(TextureCacheTest, HolderReleasesNeverFreeACachedTexture) {
    ASSERT_TRUE(load({{"A", "/res/", 0, {item(1, 0x010203)}}}));
    ITexture* t = cache().getTexture(1);
    ASSERT_NE(t, nullptr);
    ITexture* again = cache().getTexture(1);
    // These two releases match the two getTexture() calls. The cache keeps a reference of its own,
    // so the count does not reach zero.
    t->release();
    again->release();
    // Still alive and handed out (ASan would flag a freed texture here).
    ITexture* third = cache().getTexture(1);
    EXPECT_EQ(third, t);
    EXPECT_EQ(third->getId(), 1);
    // At least one reference belongs to the cache and one to this last call.
    EXPECT_GE(third->getRefCount(), 2);
}

TEST_F(TextureCacheTest, MissingPackageFileIsSkippedAndTheOthersStay) {
    const std::string xml = writePackages(dir.path(), {{"A", "/res/", 0, {item(1, 0x0A0A0A)}},
                                                       {"Gone", "/res/", 0, {item(2, 0x0B0B0B)}},
                                                       {"C", "/res/", 0, {item(3, 0x0C0C0C)}}});
    std::remove(packagePath("Gone").c_str());
    dir.write("texture.xml", xml);
    cache().setResourceFolder(dir.path());
    // False means that something in the list failed, not that nothing was loaded: A and C are
    // still served below.
    EXPECT_FALSE(cache().LoadConfigFile(dir.file("texture.xml")));
    EXPECT_NE(cache().getLastError().find("Gone"), std::string::npos) << cache().getLastError();
    EXPECT_EQ(cache().getPackageNames(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(colourOf(cache().getImage(1)), 0x0A0A0A);
    EXPECT_EQ(colourOf(cache().getImage(2)), -1);
    EXPECT_EQ(colourOf(cache().getImage(3)), 0x0C0C0C);
}

TEST_F(TextureCacheTest, DamagedPackagesAreRefusedWithAReason) {
    const std::string png = solid(0x445566);
    // Builds the 28-byte package header: 12 zero bytes, then kind, count and two more zeros of
    // four bytes each. It returns the writer rather than the bytes so that entries can be
    // appended.
    auto header = [](int32_t kind, int32_t count) {
        CByteWriter w;
        w.zeros(12);
        w.i32le(kind);
        w.i32le(count);
        w.i32le(0);
        w.i32le(0);
        return w;
    };
    // One index entry takes 16 bytes: id, offset and two zeros. The index therefore ends at 28 +
    // 16 = 44, where the picture begins; an offset of 20 points below that and must be refused.
    auto oneEntry = [&](int32_t offset) {
        CByteWriter w = header(0, 1);
        w.i32le(1);
        w.i32le(offset);
        w.i32le(0);
        w.i32le(0);
        w.str(png);
        return w.take();
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // With 16 bytes per entry, a count of 1000 needs 16000 bytes where 64 follow. For 0x7FFFFFFF
    // the product is 0x7FFFFFFF0, which cut to 32 bits reads as -16, so the size check has to use
    // a wider type.
    const Case cases[] = {
        {"empty file", "", "header"},
        {"short header", std::string(20, '\0'), "header"},
        {"negative count", header(0, -1).take(), "negative"},
        {"count past the end", header(0, 1000).take() + std::string(64, '\0'), "past the end"},
        {"count overflowing 32 bits", header(0, 0x7FFFFFFF).take(), "past the end"},
        {"negative offset", oneEntry(-5), "offset"},
        {"offset past the end", oneEntry(1 << 30), "offset"},
        {"offset inside the index", oneEntry(20), "offset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder and driver for each case keep one case's error text and packages out of
        // the next.
        TempDir local;
        writePackages(local.path(), {{"Good", "/res/", 0, {item(1, 0x0F0F0F)}}});
        local.write("res/Bad.pkg", c.bytes);
        respack::PackageListing good{"Good", "/res/", {}}, bad{"Bad", "/res/", {}};
        // The damaged package is listed first: the good one after it still loads.
        local.write("texture.xml", respack::buildPackageListXml(".pkg", {bad, good}));
        COpenglDriver d;
        d.getCTextureCache()->setResourceFolder(local.path());
        EXPECT_FALSE(d.getTextureCache()->LoadConfigFile(local.file("texture.xml")));
        // The reason is a fragment looked for in the message, so the wording around it is free to
        // change.
        EXPECT_NE(d.getCTextureCache()->getLastError().find(c.reason), std::string::npos)
            << d.getCTextureCache()->getLastError();
        EXPECT_EQ(d.getCTextureCache()->getPackageNames(), (std::vector<std::string>{"Good"}));
        EXPECT_EQ(colourOf(d.getImage(1)), 0x0F0F0F);
    }
}

TEST_F(TextureCacheTest, PackageRewrittenInPlaceIsReadAgain) {
    ASSERT_TRUE(load({{"A", "/res/", 0, {item(1, 0x111111), item(2, 0x222222), item(3, 0x333333)}}}));
    // Reading once before the rewrite makes sure the package is in use with its old layout.
    EXPECT_EQ(colourOf(cache().getImage(3)), 0x333333);
    // The resource update writes a new package over the open one, with another layout.
    const std::string replacement = respack::buildPackage(0, {item(3, 0x777777)});
    { std::ofstream(packagePath("A"), std::ios::binary | std::ios::trunc) << replacement; }
    // Picture 3 was the third entry and is now the first, so the old offsets no longer fit.
    // Truncating and writing keeps the same file, which means an open handle sees the new bytes
    // and the index must be rebuilt.
    EXPECT_EQ(colourOf(cache().getImage(3)), 0x777777);
    EXPECT_EQ(colourOf(cache().getImage(1)), -1);
}

TEST_F(TextureCacheTest, PackageTruncatedWhileOpenGivesNoPictureAndNoCrash) {
    ASSERT_TRUE(load({{"A", "/res/", 0, {item(1, 0x111111), item(2, 0x222222)}},
                      {"B", "/res/", 0, {item(4, 0x444444)}}}));
    // Kept from before the first cut, so that the second cut also starts from the intact package.
    const std::string bytes = readFile(packagePath("A"));
    { std::ofstream(packagePath("A"), std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() - 40); }
    // Picture 2 lost its end; picture 1 lies before the cut and still reads.
    EXPECT_EQ(colourOf(cache().getImage(2)), -1);
    EXPECT_EQ(colourOf(cache().getImage(1)), 0x111111);
    // Cut into the index: the package is refused as a whole, the others stay.
    { std::ofstream(packagePath("A"), std::ios::binary | std::ios::trunc) << bytes.substr(0, 40); }
    // Two entries end the index at 28 + 2 * 16 = 60, so a file of 40 bytes stops inside it.
    // Picture 1 is lost too, although it survived the shorter cut.
    EXPECT_EQ(colourOf(cache().getImage(1)), -1);
    EXPECT_EQ(colourOf(cache().getImage(4)), 0x444444);
}

TEST_F(TextureCacheTest, PackageReplacedByRenameIsIndexedAgain) {
    ASSERT_TRUE(load({{"A", "/res/", 0, {item(1, 0x111111)}}}));
    // A rename puts a different file under the same path. A handle opened earlier would go on
    // reading the old one, so the cache has to notice the change through the path.
    ASSERT_TRUE(writeFileAtomic(packagePath("A"), respack::buildPackage(0, {item(1, 0x999999)})));
    EXPECT_EQ(colourOf(cache().getImage(1)), 0x999999);
}

TEST_F(TextureCacheTest, PackageRemovedFromDiskStaysReadableThroughItsHandle) {
    ASSERT_TRUE(load({{"A", "/res/", 0, {item(1, 0x111111)}}}));
    // Unlike a replacement, a removal leaves no new file to switch to; the handle already open
    // keeps the old contents readable.
    ASSERT_EQ(std::remove(packagePath("A").c_str()), 0);
    EXPECT_EQ(colourOf(cache().getImage(1)), 0x111111);
}

TEST_F(TextureCacheTest, ConfigDocumentsWithoutRootOrSuffixAreRefused) {
    TiXmlDocument empty;
    EXPECT_FALSE(cache().LoadConfigFile(empty));
    TiXmlDocument noSuffix;
    noSuffix.Parse("<config><packages/></config>");
    EXPECT_FALSE(cache().LoadConfigFile(noSuffix));
    TiXmlDocument noPackages;
    // A list without packages is valid and loads nothing, whereas a missing suffix is an error.
    noPackages.Parse("<config><suffix name='.pkg'/></config>");
    EXPECT_TRUE(cache().LoadConfigFile(noPackages));
    EXPECT_FALSE(cache().LoadConfigFile(dir.file("missing.xml")));
    dir.write("broken.xml", "<config><suffix");
    EXPECT_FALSE(cache().LoadConfigFile(dir.file("broken.xml")));
}

TEST_F(TextureCacheTest, AnySiblingOfTheFirstPackageCountsAsAPackage) {
    // Called just for the package files; the list it returns is dropped in favour of the one
    // written by hand below. There B has a different element name and no file entries, and is
    // loaded all the same.
    writePackages(dir.path(), {{"A", "/res/", 0, {item(1, 0x0A0000)}}, {"B", "/res/", 0, {item(2, 0x0B0000)}}});
    dir.write("texture.xml", "<config><suffix name='.pkg'/><packages>"
                             "<package name='A' path='/res/'><file name='a.png' id='1'/></package>"
                             "<pkg name='B' path='/res/'/></packages></config>");
    cache().setResourceFolder(dir.path());
    EXPECT_TRUE(cache().LoadConfigFile(dir.file("texture.xml")));
    EXPECT_EQ(cache().getPackageNames(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(TextureCacheTest, NameLookupsAreNotSupported) {
    ASSERT_TRUE(load({{"A", "/res/", 0, {item(1, 0x010101)}}}));
    EXPECT_EQ(cache().getTexture("pic1.png", "A"), nullptr);
    EXPECT_EQ(cache().getImage("pic1.png", "A"), nullptr);
    // The failed lookups by name left no empty entries behind in the cache.
    EXPECT_EQ(cache().getTextureCount(), 0);
    EXPECT_EQ(cache().getTexture(99), nullptr);
    EXPECT_FALSE(cache().holdsTexture(nullptr));
}

} // namespace

namespace {

TEST(PicPackCommandTest, BuildsAPackageTheCacheReads) {
    TempDir dir;
    dir.write("red.png", pngOf(1, 1, 2, {0xFF0000FF}));
    dir.write("blue.png", pngOf(1, 1, 2, {0x0000FFFF}));
    const std::string out = dir.file("res/ui.pkg");
    // The empty file is there so that the res folder exists before the command writes its output.
    dir.write("res/.keep", "");
    // Named strings rather than literals, because argv needs writable char pointers that stay
    // valid during the calls. The arguments are the command, the output path and then id=picture
    // pairs; an id may be negative.
    std::string a0 = "picpack", a1 = out, a2 = "12=" + dir.file("red.png"), a3 = "-3=" + dir.file("blue.png");
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data()};
    ASSERT_EQ(respack::runPicPackCommand(4, argv), 0);
    std::string bad = "x=" + dir.file("red.png"), missing = "4=" + dir.file("none.png");
    char* badArgv[] = {a0.data(), a1.data(), bad.data()};
    // An id that is not a number returns 2, a picture that cannot be read returns 1. Both runs
    // name the same output, and the lookups at the end show that the first package is still
    // intact.
    EXPECT_EQ(respack::runPicPackCommand(3, badArgv), 2);
    char* missingArgv[] = {a0.data(), a1.data(), missing.data()};
    EXPECT_EQ(respack::runPicPackCommand(3, missingArgv), 1);

    dir.write("texture.xml", respack::buildPackageListXml(".pkg", {{"ui", "/res/", {{"red.png", 12}}}}));
    COpenglDriver driver;
    driver.getCTextureCache()->setResourceFolder(dir.path());
    ASSERT_TRUE(driver.getTextureCache()->LoadConfigFile(dir.file("texture.xml")));
    EXPECT_EQ(colourOf(driver.getImage(12)), 0xFF0000);
    // The XML list mentions just picture 12, yet -3 is found: ids come from the package's own
    // index, not from the list.
    EXPECT_EQ(colourOf(driver.getImage(-3, "ui")), 0x0000FF);
}

} // namespace
