/*
 * Generates the resources a client reads at start and writes them into a temporary folder. The
 * constructor gathers pictures, models, texts and base data from the static functions, hands them
 * to one bundle writer, and keeps the written configuration entries for later. The static
 * functions need no bundle, so tests can ask them for expected colours or texts. After
 * construction a test can replace the configuration pack or the font file alone and leave the rest
 * as it was.
 */
#include "tests/support/ClientBundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "FzClient/data/CfgPack.h"
#include "tests/support/FontFixture.h"
#include "tests/support/RanchAssets.h"
#include "tools/respack/lib/BundleWriter.h"
#include "tools/respack/lib/CfgPackWriter.h"
#include "tools/respack/lib/GuideXmlWriter.h"

namespace tillora::test {

// Before C++17 the range loop over this array needs a definition outside the class; from C++17 on
// the in-class declaration is enough and this line is a permitted repetition.
constexpr int ClientBundle::kSceneModels[];

namespace {

// The screens' own pictures.
const std::vector<std::pair<int, uint32_t>> kScreenPictures = {
    // waiting view, toast, message box and its buttons, pressed and close overlays
    {8098, 0x101010}, {8099, 0x202020}, {8100, 0x303030}, {8101, 0x404040},
    {8102, 0x505050}, {8103, 0x606060}, {8104, 0x707070}, {8105, 0x808080},
    {8089, 0x206020}, {8088, 0xC0A060}, {8124, 0x20A020}, {8125, 0xA02020},
    {8160, 0x909090}, {8161, 0x989898}, {8085, 0xE0E020},
    // welcome screen, news screen, its title, kind buttons, marks, rows and badges
    {1000002, 0x3060A0}, {8071, 0xD8C8A0}, {8175, 0x804020},
    {8174, 0x20C0C0}, {8173, 0xC020C0}, {8171, 0xC0C020}, {8172, 0x20C020},
    {8162, 0xF0F0F0}, {8163, 0xE02020}, {8179, 0xB0E0B0}, {8180, 0x4040E0}, {8153, 0x6060A0},
    // main screen: status bar and its gauge, info panel, command bar, home button
    {8015, 0x70B0D0}, {8016, 0x2020A0}, {8017, 0x20E060}, {8014, 0xA0C060}, {8024, 0x806040}, {8046, 0xD06020},
};

// The smallest guide that can be written: one guide with the number 1 that holds one step.
std::string guideXml() {
    respack::GuideStep step;
    step.stepId = 1;
    step.tipText = 51001;
    return respack::writeGuideXml({{1, {step}}});
}

} // namespace

const std::vector<std::pair<int, uint32_t>>& ClientBundle::pictures() {
    // Built at the first call and kept for the rest of the run, so the returned reference stays
    // valid between bundles.
    static const std::vector<std::pair<int, uint32_t>> all = [] {
        std::vector<std::pair<int, uint32_t>> v = kScreenPictures;
        // Ranch textures take their colour from their id through colourOf rather than from the
        // table above, so code that knows only the ranch assets arrives at the same colour.
        for (int id : {ranch::kModelTex, ranch::kCowYoungTex, ranch::kCowGrownTex, ranch::kSheepYoungTex,
                       ranch::kSheepGrownTex, 1300, 1301, 1302, 8052, 8053, 8054, 8055, 8056, 8057, 10926})
            v.emplace_back(id, ranch::colourOf(id));
        return v;
    }();
    return all;
}

// Searches in list order, so the first entry wins if an id appears twice. Since 0 means not found,
// a picture coloured pure black could not be told from a missing one.
uint32_t ClientBundle::pictureColour(int id) {
    for (const auto& [pid, rgb] : pictures())
        if (pid == id) return rgb;
    return 0;
}

// What counts is that the conversions fit the arguments the client passes: 53318 takes a string
// and then a number, and swapping them would break the formatting.
TestLanguage::Texts ClientBundle::texts() {
    return {
        {51008, "%s"},  // network failure, with the error's text
        {52301, ""}, {52302, ""}, {52303, ""}, {52304, ""}, {52305, ""}, {52306, ""}, {52307, ""}, {52308, ""},
        {53373, ""},  // malformed reply
        {53324, ""}, {52403, ""}, {52404, ""}, {53360, ""},  // lost-session box
        {10003, ""},
        {53118, ""}, {53318, "%s|%d"}, {53372, "%d"},  // level and task texts of every reply
        {53144, "%d"}, {41092, ""},  // the write button's level toast and box
    };
}

// The Model numbers of the scene and the two totems must appear in kSceneModels, because the
// constructor builds decoration models only for the ids listed there.
respack::BaseDataXml ClientBundle::baseDataXml() {
    respack::BaseDataXml xml;
    ranch::addKinds(xml);
    xml.add("Scenes", {"Const", {{"FeedShort", "10"}, {"FeedFull", "90"}, {"ExcreShort", "20"}}});
    xml.item("Scenes", {{"Id", std::to_string(DataPoolEnv::kScene)}, {"Type", "21"}, {"Model", "9001"}});
    xml.item("Scenes", {{"Id", std::to_string(DataPoolEnv::kTotem)}, {"Type", "22"}, {"Model", "9002"}});
    xml.item("Scenes", {{"Id", std::to_string(DataPoolEnv::kTotem2)}, {"Type", "22"}, {"Model", "9003"}});
    xml.item("Feeds", {{"Id", "3001"}, {"Type", "4"}});
    xml.item("Tools", {{"Id", "4001"}, {"Type", "17"}});
    xml.item("Products", {{"Id", "2001"}, {"Class", "1"}});
    return xml;
}

// Failures are thrown because a constructor cannot use the fatal test assertions, which return
// from the function. In a fixture that holds a bundle as a member, the exception arises while the
// fixture is being built, before its SetUp.
ClientBundle::ClientBundle(const TestLanguage::Texts& extraTexts) : m_env(true) {
    std::string error;
    const std::vector<respack::PackageItem> items = solidPictures(pictures(), &error);
    // The picture list is never empty, so an empty result can only mean that making the pictures
    // failed.
    if (items.empty()) throw std::runtime_error("bundle pictures: " + error);
    respack::BundleWriter bundle;
    for (const respack::PackageItem& item : items) bundle.addPicture("client", item.id, item.data);
    bundle.addMesh("client", ranch::kMesh, respack::buildMd2(ranch::cube()));

    std::vector<respack::ModelSpec> models = ranch::animalModels();
    // Decorations borrow an animal model and so its cube, but get a name of their own such as
    // decoration9001, stand still and lose the actions, which belong to animals.
    for (int id : kSceneModels) {
        respack::ModelSpec m = ranch::animalModel(id);
        m.name = "decoration" + std::to_string(id);
        m.animate = "false";
        m.actions.clear();
        models.push_back(m);
    }

    TestLanguage::Texts language = texts();
    // Extra texts follow the bundle's own; an id present in both lists is passed on twice, without
    // merging here.
    language.insert(language.end(), extraTexts.begin(), extraTexts.end());

    bundle.addConfig("model.xml", respack::buildModelXml({{"ranch", models}}));
    bundle.addConfig("modelconfig.xml", respack::buildModelConfigXml({}));
    bundle.addConfig("lanchs.xml", TestLanguage::languageXml(language));
    bundle.addConfig("BaseData.xml", respack::writeBaseDataXml(baseDataXml()));
    bundle.addConfig("guide.xml", guideXml());
    // The font lies beside the configuration pack as a file of its own, which lets writeFontFile
    // and removeFontFile change it without rebuilding the pack.
    bundle.addFile("res/font.dat", respack::buildFontData(standardSets()));
    if (!bundle.write(path(), &error)) throw std::runtime_error("bundle: " + error);
    // Taken from the bundle rather than from the calls above, so entries the writer adds by
    // itself, such as the picture and mesh lists, are included too.
    for (const respack::CfgPackEntry& e : bundle.configEntries()) m_entries[e.name] = e.data;
    // The client's own place for the pack: the run folder's "/res/cfg.dat".
    GEngine::setCfgPackPath("");
}

ClientBundle::~ClientBundle() = default;

// Replaces the pack as a whole: an entry left out of the map is missing from the file. The entries
// kept from construction are not touched, so a test can copy configEntries, drop or alter one,
// write that, and later write configEntries again to restore the pack.
void ClientBundle::writeConfigPack(const Entries& entries) {
    std::vector<respack::CfgPackEntry> list;
    for (const auto& [name, data] : entries) list.push_back({name, data});
    std::string pack, error;
    if (!respack::buildCfgPack(list, pack, &error)) throw std::runtime_error("bundle pack: " + error);
    dir().write("res/cfg.dat", pack);
    // The client's own place for it: the run folder's "/res/cfg.dat".
    GEngine::setCfgPackPath("");
}

void ClientBundle::writeFontFile(const std::vector<respack::GlyphSet>& sets) {
    dir().write("res/font.dat", respack::buildFontData(sets));
}

// The result is ignored, so removing a font file that is already gone is no failure.
void ClientBundle::removeFontFile() { std::remove(fontPath().c_str()); }

} // namespace tillora::test
