/*
 * Writes a bundle to a temporary folder and reads it back through the game's own texture cache,
 * mesh cache and config reader, so writer and readers are held to one format. Pictures go into
 * named packages, while meshes, configs and plain files are added beside them. The picture and
 * mesh lists that the caches load come out of the config pack, as texture.xml and mesh.xml. The
 * later tests cover repeated names and a name the pack refuses.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <filesystem>

#include "FzClient/data/CfgPack.h"
#include "FzCore/scene/CMeshCache.h"
#include "FzCore/scene/IAnimatedMesh.h"
#include "FzCore/video/CTextureCache.h"
#include "FzCore/video/IImage.h"
#include "tests/support/TempDir.h"
#include "tools/respack/lib/BundleWriter.h"
#include "tools/respack/lib/Canvas.h"
#include "tools/respack/lib/Md2Writer.h"

using tillora::test::TempDir;

namespace {

// A 4 by 4 picture of one colour, given as 0xRRGGBBAA, so any pixel of it will do for a check.
std::string picture(uint32_t colour) { return respack::Canvas(4, 4, colour).encode(false); }

// Returns false for an entry that cannot be read as well as for one that is not valid XML. TinyXML
// copies what it parses, so the document stays usable after the bytes are freed.
bool parseEntry(const std::string& pack, const char* name, TiXmlDocument& doc) {
    std::string error;
    std::unique_ptr<char[]> bytes = GEngine::readCfgData(pack, name, nullptr, &error);
    if (!bytes) return false;
    doc.Parse(bytes.get());
    return !doc.Error();
}

TEST(BundleWriter, TheGamesCachesFindWhatItWrote) {
    respack::BundleWriter out;
    out.addPicture("ui", 8000, picture(0xFF0000FF));
    // Goes to a second package between two pictures of the first, so the list must lead each id to
    // the right package whatever the order of adding.
    out.addPicture("skins", 7101, picture(0x00FF00FF));
    out.addPicture("ui", 8001, picture(0x0000FFFF));
    out.addMesh("ranch", 6001, respack::buildMd2(respack::md2Box(3)));
    out.addConfig("lanchs.xml", "<Language><Item id=\"1\" dsp=\"x\"/></Language>");
    out.addFile("res/scene.dat", "params");
    EXPECT_TRUE(out.hasPicture(8001));
    EXPECT_FALSE(out.hasPicture(8002));
    EXPECT_EQ(out.pictureCount(), 3u);
    EXPECT_EQ(out.meshCount(), 1u);

    TempDir dir;
    std::string error;
    ASSERT_TRUE(out.write(dir.file("bundle"), &error)) << error;
    const std::string bundle = dir.file("bundle");
    EXPECT_EQ(tillora::test::readFile(bundle + "/res/scene.dat"), "params");
    EXPECT_TRUE(std::filesystem::exists(bundle + "/res/ui.pkg"));
    EXPECT_TRUE(std::filesystem::exists(bundle + "/res/skins.pkg"));

    const std::string pack = bundle + "/res/cfg.dat";
    TiXmlDocument textures, meshes, language;
    ASSERT_TRUE(parseEntry(pack, "texture.xml", textures));
    ASSERT_TRUE(parseEntry(pack, "mesh.xml", meshes));
    ASSERT_TRUE(parseEntry(pack, "LANCHS.XML", language)) << "names compare without case";
    EXPECT_STREQ(language.RootElement()->FirstChildElement("Item")->Attribute("dsp"), "x");

    GEngine::CTextureCache pictures(nullptr);
    pictures.setResourceFolder(bundle);
    ASSERT_TRUE(pictures.LoadConfigFile(textures));
    // One picture comes from each colour. The red channel is 255 in 8000 and 0 in the other two.
    for (const auto& [id, red] : {std::pair<int, unsigned>{8000, 255u}, {7101, 0u}, {8001, 0u}}) {
        GEngine::IImage* image = pictures.getImage(id);
        ASSERT_NE(image, nullptr) << id;
        EXPECT_EQ(image->getPixel(1, 1).getRed(), red) << id;
        // The image handed out by the cache is given back by the caller after use.
        image->release();
    }
    // An id that is not in the list gives null and not some other picture.
    EXPECT_EQ(pictures.getImage(8002), nullptr);

    GEngine::CMeshCache cache;
    cache.setResourceFolder(bundle);
    ASSERT_TRUE(cache.LoadConfigFile(meshes));
    GEngine::IAnimatedMesh* mesh = cache.getMesh(6001);
    ASSERT_NE(mesh, nullptr);
    // The model was built with three key frames, and the count must survive writing and loading.
    EXPECT_EQ(mesh->getFrameCount(), 3u);
}

TEST(BundleWriter, ALaterEntryOrFileOfTheSameNameWins) {
    respack::BundleWriter out;
    out.addConfig("guide.xml", "<Guide/>");
    out.addConfig("guide.xml", "<Guide><Task/></Guide>");
    out.addFile("res/user.xml", "one");
    out.addFile("res/user.xml", "two");
    const std::vector<respack::CfgPackEntry> entries = out.configEntries();
    // The repeated name takes one place with the later text. The texture and mesh lists follow the
    // caller's own entries and are there even though no picture or mesh was added.
    ASSERT_EQ(entries.size(), 3u) << "guide.xml once, then the two lists";
    EXPECT_EQ(entries[0].data, "<Guide><Task/></Guide>");
    EXPECT_EQ(entries[1].name, "texture.xml");
    EXPECT_EQ(entries[2].name, "mesh.xml");
    TempDir dir;
    ASSERT_TRUE(out.write(dir.path()));
    EXPECT_EQ(tillora::test::readFile(dir.file("res/user.xml")), "two");
}

TEST(BundleWriter, RefusesWhatThePackCannotHold) {
    respack::BundleWriter out;
    // The name has 36 characters. Adding it is not where the refusal shows: write() returns false
    // and gives the reason.
    out.addConfig("a-name-far-too-long-for-the-pack.xml", "<x/>");
    TempDir dir;
    std::string error;
    EXPECT_FALSE(out.write(dir.path(), &error));
    EXPECT_FALSE(error.empty());
    // A refused pack must leave no config file behind that a game could try to load.
    EXPECT_FALSE(std::filesystem::exists(dir.file("res/cfg.dat")));
}

} // namespace
