#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/DataPoolEnv.h"
#include "tests/support/TestLanguage.h"
#include "tools/respack/lib/FontData.h"

namespace tillora::test {

// Everything a whole client reads at start, generated through the respack
// library into one folder that is the run and the save folder while the bundle
// lives:
//   res/cfg.dat    texture.xml, mesh.xml, model.xml, modelconfig.xml, lanchs.xml
//                  (the test language's patterns), BaseData.xml (the ranch's two
//                  kinds and the data pool's catalogue), guide.xml
//   res/client.pkg solid pictures of the common views, the welcome and news
//                  screens and the ranch (pictureColour says which colour)
//   res/client.mpk the ranch cube, for the animal and decoration models
//   res/font.dat   the standard glyph sets
// and the tables of DataPoolEnv (scene.dat, task.dat, match.dat, qvmt.dat,
// qvt2.dat). Tests change single pieces with the writers below.
class ClientBundle {
public:
    using Entries = std::map<std::string, std::string>;

    // Decoration models of the catalogue's scenes and totems.
    static constexpr int kSceneModels[] = {9001, 9002, 9003, 9101, 9102};

    // extraTexts: language texts beyond the envelope's and the screens' own.
    explicit ClientBundle(const TestLanguage::Texts& extraTexts = {});
    ~ClientBundle();
    ClientBundle(const ClientBundle&) = delete;
    ClientBundle& operator=(const ClientBundle&) = delete;

    const std::string& path() const { return m_env.path(); }
    const TempDir& dir() const { return m_env.dir(); }
    std::string packPath() const { return dir().file("res/cfg.dat"); }
    std::string fontPath() const { return dir().file("res/font.dat"); }

    // The configuration pack's entries as written.
    const Entries& configEntries() const { return m_entries; }
    // Writes the pack again from these entries (to drop or break one).
    void writeConfigPack(const Entries& entries);
    void writeFontFile(const std::vector<respack::GlyphSet>& sets);
    void removeFontFile();

    // The pictures of the bundle: id -> 0xRRGGBB, all opaque.
    static const std::vector<std::pair<int, uint32_t>>& pictures();
    // The colour of a bundle picture, 0 for another id.
    static uint32_t pictureColour(int id);
    // The texts of the bundle's language table (id, conversions).
    static TestLanguage::Texts texts();
    // The base data: the ranch's kinds with the data pool's scenes, feeds, tools
    // and products.
    static respack::BaseDataXml baseDataXml();

private:
    DataPoolEnv m_env;
    Entries m_entries;
};

} // namespace tillora::test
