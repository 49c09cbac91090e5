/*
 * Writes small mesh packages to a temporary folder, loads their configuration into a cache and
 * asks for meshes by id. Each box is shifted by its own amount, so the shift read back tells which
 * package and item answered. The cache reads a mesh when it is first asked for, then hands out the
 * same object, so the order of requests within a test can matter. The rest covers what is skipped
 * or refused: damaged packages, broken meshes and elements that do not count.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <fstream>

#include "FzCore/scene/CAnimatedMeshMD2.h"
#include "FzCore/scene/CMeshCache.h"
#include "tests/support/MeshFixtures.h"
#include "tests/support/TempDir.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

// A box whose frame 0 is moved along x by shift: tells the meshes apart.
respack::Md2Model shiftedBox(float shift) {
    respack::Md2Model m = respack::md2Box(1);
    m.frames[0].translate[0] = shift;
    return m;
}

// An unshifted box ends at x = 10, so a box moved by 20 has its edge at 30 and gives 20. A null
// mesh gives -1, which keeps a failed lookup apart from the positive shifts used here.
float shiftOf(IAnimatedMesh* mesh) {
    return mesh ? mesh->getBoundingBox().maxEdge.x - 10.0f : -1.0f;
}

class MeshCacheTest : public ::testing::Test {
protected:
    // The packages must be on disk before the configuration is loaded, since a missing one makes
    // loading fail, and the folder must be set first because the configured paths start below it.
    bool load(const std::vector<MeshPackageFixture>& packages) {
        dir.write("mesh.xml", writeMeshPackages(dir.path(), packages));
        cache.setResourceFolder(dir.path());
        return cache.LoadConfigFile(dir.file("mesh.xml"));
    }
    std::string packagePath(const std::string& name) const { return dir.path() + "/res/" + name + ".mpk"; }

    TempDir dir;
    CMeshCache cache;
};

TEST_F(MeshCacheTest, LookupOrderAndNamedPackages) {
    ASSERT_TRUE(load({{"A", "/res/", 1, {meshItem(1, shiftedBox(1)), meshItem(2, shiftedBox(2))}},
                      {"B", "/res/", 1, {meshItem(2, shiftedBox(20)), meshItem(3, shiftedBox(30))}}}));
    EXPECT_EQ(cache.getPackageNames(), (std::vector<std::string>{"A", "B"}));
    // This has to come before mesh 3 is loaded from B: a mesh already in the cache is returned
    // whatever package is named.
    EXPECT_EQ(shiftOf(cache.getMesh(3, "A")), -1.0f); // only the named package
    EXPECT_EQ(shiftOf(cache.getMesh(2, "B")), 20.0f);
    EXPECT_EQ(shiftOf(cache.getMesh(3)), 30.0f);
    EXPECT_EQ(shiftOf(cache.getMesh(1)), 1.0f);
    EXPECT_EQ(cache.getMesh(4), nullptr);
    EXPECT_EQ(cache.getMesh("mesh1.md2", "A"), nullptr);
    // The count stays 0 even though meshes 1, 2 and 3 have been loaded by now.
    EXPECT_EQ(cache.getMeshCount(), 0);
}

TEST_F(MeshCacheTest, FirstHolderWinsForTheDefaultSearch) {
    ASSERT_TRUE(load({{"A", "/res/", 1, {meshItem(2, shiftedBox(2)), meshItem(2, shiftedBox(7))}},
                      {"B", "/res/", 1, {meshItem(2, shiftedBox(20))}}}));
    // Id 2 occurs twice in A and once in B; the first item of the first package answers, so the
    // shift is 2 and not 7 or 20.
    EXPECT_EQ(shiftOf(cache.getMesh(2)), 2.0f);
}

TEST_F(MeshCacheTest, MeshesAreLoadedOnceAndShared) {
    ASSERT_TRUE(load({{"A", "/res/", 1, {meshItem(1, respack::md2Box(2))}}}));
    IAnimatedMesh* first = cache.getMesh(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getRefCount(), 1); // the cache keeps the only reference
    { std::ofstream(packagePath("A"), std::ios::binary | std::ios::trunc) << "junk"; }
    // The package file is now junk and the named package does not exist, so only the kept object
    // can answer. Handing it out again adds no reference, and callers do not own what they get.
    EXPECT_EQ(cache.getMesh(1, "other"), first);
    EXPECT_EQ(first->getRefCount(), 1);
}

TEST_F(MeshCacheTest, PicturePackageHoldsNoMeshes) {
    ASSERT_TRUE(load({{"P", "/res/", 0, {meshItem(1, respack::md2Box(1))}}}));
    EXPECT_EQ(cache.getMesh(1), nullptr);
    EXPECT_EQ(cache.getMesh(1, "P"), nullptr);
}

TEST_F(MeshCacheTest, OnlyPackageAndFileElementsCount) {
    // Only the package files are wanted here; the returned configuration is dropped in favour of
    // the handwritten one below.
    writeMeshPackages(dir.path(), {{"A", "/res/", 1, {meshItem(1, shiftedBox(1))}},
                                   {"B", "/res/", 1, {meshItem(2, shiftedBox(2))}}});
    dir.write("mesh.xml", "<meshes><suffix name='.mpk'/><packages>"
                          "<package name='A' path='/res/'><file name='a' id='1'/><other/></package>"
                          "<pkg name='B' path='/res/'/></packages></meshes>");
    cache.setResourceFolder(dir.path());
    EXPECT_TRUE(cache.LoadConfigFile(dir.file("mesh.xml")));
    EXPECT_EQ(cache.getPackageNames(), (std::vector<std::string>{"A"}));
    // B's file is on disk, but its element is called pkg, so the package is not listed and its
    // mesh cannot be found.
    EXPECT_EQ(cache.getMesh(2), nullptr);
}

TEST_F(MeshCacheTest, MissingOrDamagedPackageIsSkipped) {
    const std::string xml = writeMeshPackages(dir.path(), {{"A", "/res/", 1, {meshItem(1, shiftedBox(1))}},
                                                           {"Gone", "/res/", 1, {meshItem(2, shiftedBox(2))}},
                                                           {"Cut", "/res/", 1, {meshItem(3, shiftedBox(3))}},
                                                           {"D", "/res/", 1, {meshItem(4, shiftedBox(4))}}});
    std::remove(packagePath("Gone").c_str());
    // Cut inside the index: its entry points past the end.
    const std::string cut = readFile(packagePath("Cut"));
    { std::ofstream(packagePath("Cut"), std::ios::binary | std::ios::trunc) << cut.substr(0, 34); }
    dir.write("mesh.xml", xml);
    cache.setResourceFolder(dir.path());
    // One bad package makes the result false, yet the good ones before and after it stay usable.
    EXPECT_FALSE(cache.LoadConfigFile(dir.file("mesh.xml")));
    EXPECT_EQ(cache.getPackageNames(), (std::vector<std::string>{"A", "D"}));
    EXPECT_EQ(shiftOf(cache.getMesh(4)), 4.0f);

    TiXmlDocument noSuffix;
    noSuffix.Parse("<meshes><packages/></meshes>");
    EXPECT_FALSE(cache.LoadConfigFile(noSuffix));
    EXPECT_FALSE(cache.LoadConfigFile(dir.file("missing.xml")));
}

TEST_F(MeshCacheTest, DamagedMeshGivesNullEveryTimeUntilThePackageChanges) {
    std::string bad = respack::buildMd2(respack::md2Box(1));
    // An MD2 header takes 68 bytes, and 16 more precede the first triangle. Valid corner indices
    // run from 0 to 7, so 9 must be refused.
    bad[68 + 16] = 9; // first triangle's first vertex index past the 8 corners
    respack::PackageItem item;
    item.id = 5;
    item.data = bad;
    ASSERT_TRUE(load({{"A", "/res/", 1, {item, meshItem(6, shiftedBox(6))}}}));
    EXPECT_EQ(cache.getMesh(5), nullptr);
    EXPECT_NE(cache.getLastError().find("5"), std::string::npos) << cache.getLastError();
    EXPECT_EQ(cache.getMesh(5), nullptr);
    EXPECT_EQ(shiftOf(cache.getMesh(6)), 6.0f);
    // The resource update brings a good mesh 5.
    ASSERT_TRUE(writeFileAtomic(packagePath("A"), respack::buildPackage(1, {meshItem(5, shiftedBox(5))})));
    // The earlier failure does not stick once the package file is replaced, and no reload of the
    // configuration is needed.
    EXPECT_EQ(shiftOf(cache.getMesh(5)), 5.0f);
}

// Packages come with the resource update: a mesh without vertices in one of them
// is refused like any damaged one, and the models asking for it get null.
TEST_F(MeshCacheTest, AMeshWithoutVerticesIsRefused) {
    ASSERT_TRUE(load({{"A", "/res/", 1, {meshItem(3, respack::md2WithoutVertices()), meshItem(4, shiftedBox(4))}}}));
    EXPECT_EQ(cache.getMesh(3), nullptr);
    EXPECT_NE(cache.getLastError().find("no vertices"), std::string::npos) << cache.getLastError();
    // The refusal concerns one mesh only; its neighbour in the same package still loads.
    EXPECT_EQ(shiftOf(cache.getMesh(4)), 4.0f);
}

} // namespace
