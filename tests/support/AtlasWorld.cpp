/*
 * Builds the small made-up game world that the atlas and compound tests run on. Icon ids tie the
 * pieces together: baseData derives them from kinds and products, and pictures maps the same
 * numbers to colours. loadBaseData and loadQvmt serialise their tables and hand the result to the
 * pool's own loaders, so the data passes through real parsing. hold binds items to the pool's base
 * data, so loadBaseData has to run before it. The same holdings can instead go into a scenario
 * text, where packXml writes them as XML.
 */
#include "tests/support/AtlasWorld.h"

#include <memory>

#include <tinyxml.h>

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/PackItems.h"
#include "FzClient/data/XmlRead.h"

namespace tillora::test {

namespace atlasworld {

TestLanguage::Texts texts() {
    return {{34211, ""},          {41048, ""},          {53085, "%d"},          {53086, "%d"},
            {53088, "%d"},        {53089, "%s"},        {53090, "%d"},          {53091, "%d"},
            {53150, "%d"},        {53151, "%d"},        {53164, "%d %d %d %d"}, {53165, "%d %d"},
            {53246, "%d"},        {53264, ""},          {53268, "%d"},          {53269, "%d %d %d %d"},
            {53275, "%s %d"},     {53276, "%d"},        {53277, "%d"},          {53278, ""},
            {53290, ""},          {53296, "%s"},        {53297, "%s"},          {53324, ""},
            {53330, ""},          {53331, ""},          {53345, ""},            {53376, "%d %s"},
            {53379, ""},          {53380, "%s %d %d"},  {53381, "%s %d"},       {53382, "%s"},
            {53387, ""},          {53402, "%s %s"},     {53404, "%s"}};
}

// Built on the first call and shared by reference for the rest of the run. Slots 0 to 59 have
// icons; their green part is 40 + slot * 3, at most 217, so it never spills out of its byte. Slot
// 2 gives 0x202E80FF.
const std::map<int, uint32_t>& pictures() {
    static const std::map<int, uint32_t> table = [] {
        std::map<int, uint32_t> t = {
            {8088, 0xF0E8D0FF},    {8085, 0xC03030FF},    {8124, 0x30A030FF},    {8160, 0x00000050},
            {8161, 0xFFE08080},    {8096, 0xFFFF0060},    {19999, 0x808080FF},   {8021, 0xC08040FF},
            {8022, 0xC0C0D0FF},    {8023, 0xFFC000FF},    {8301, 0xFF00FFFF},    {2100067, 0x4080C0FF},
            {2100068, 0x20A0A0FF}, {2100069, 0xF0C020FF}, {2100070, 0x707070FF}, {2100079, 0xF09020FF},
            {2100080, 0xE0A040FF}, {2100081, 0xA07040FF}, {2100082, 0xF8F0E0FF}, {2100085, 0x8050C0FF},
            {8067, 0xE08020FF},    {8068, 0xE08020FF},    {8086, 0xFFF0C0FF},
        };
        // Kinds' icons by slot, goods' icons, colour marks.
        for (int slot = 0; slot < 60; ++slot)
            t[7400 + slot] = 0x20000000u | (static_cast<uint32_t>(40 + slot * 3) << 16) | 0x80FFu;
        // Red grows with the last two digits of the id: 7502 gives 0x12C000FF. Ids that agree in
        // those digits, such as 7501 and 7601, get the same colour.
        for (int id : {7501, 7502, 7503, 7504, 7505, 7506, 7604, 7605, 7301, 7601})
            t[id] = 0x10C000FFu + (static_cast<uint32_t>(id % 100) << 24);
        // Marks run from 8164 for colour 1 (0x01FF00FF) to 8172 for colour 9 (0x09FF00FF).
        for (int colour = 1; colour < 10; ++colour) t[8163 + colour] = 0x00FF00FFu + (colour << 24);
        return t;
    }();
    return table;
}

std::vector<Kind> kinds(int count) {
    std::vector<Kind> out;
    // Class and colour keep their default 0; a count of zero or less gives an empty list.
    for (int i = 0; i < count; ++i) out.push_back({1001u + static_cast<uint32_t>(i), static_cast<uint32_t>(i)});
    return out;
}

// Star, seasons, gold, exp and product are the same for every kind; only the fields of Kind vary.
// A mask of 60 would ask for icon 7460, which pictures does not hold.
respack::BaseDataXml baseData(const std::vector<Kind>& kinds) {
    respack::BaseDataXml xml;
    for (const Kind& k : kinds)
        xml.item("Animals", {{"Id", std::to_string(k.id)},
                             {"PngId", std::to_string(7400 + k.mask)},
                             {"Name", "K" + std::to_string(k.id)},
                             {"Star", "2"},
                             {"MaxSeason", "4"},
                             {"SeasonTime", "1800"},
                             {"nMask", std::to_string(k.mask)},
                             {"nEarth", std::to_string(k.earth)},
                             {"Color", std::to_string(k.colour)},
                             {"Gold", "300"},
                             {"Exp", "20"},
                             {"Product", "milk"}});
    // 2003 becomes P2003 with icon 7503 and colour 3; the icons 7501 to 7506 are the ones pictures
    // lists.
    for (int id = 2001; id <= 2006; ++id)
        xml.item("Products", {{"Id", std::to_string(id)},
                              {"PngId", std::to_string(7500 + id % 100)},
                              {"Name", "P" + std::to_string(id)},
                              {"Class", "1"},
                              {"Color", std::to_string(id % 10)},
                              {"Dscp", "product " + std::to_string(id)}});
    xml.item("Tools", {{"Id", "4004"}, {"PngId", "7604"}, {"Name", "T4004"}, {"Type", "8"}, {"Color", "10"},
                       {"Dscp", "bell"}});
    xml.item("Tools", {{"Id", "4005"}, {"PngId", "7605"}, {"Name", "T4005"}, {"Type", "34"}, {"Color", "0"},
                       {"Dscp", "furnace"}});
    xml.item("Feeds", {{"Id", "3001"}, {"PngId", "7301"}, {"Name", "F3001"}, {"Type", "1"}, {"Dscp", "grass"}});
    xml.item("Scenes", {{"Id", "11201"}, {"PngId", "7601"}, {"Name", "S11201"}, {"Type", "21"}, {"Dscp", "meadow"}});
    return xml;
}

bool loadBaseData(GEngine::CDataPool& pool, const std::vector<Kind>& kinds) {
    TiXmlDocument doc;
    // The text is parsed first; if that fails, the pool's loader is not called.
    return GEngine::parseXmlText(doc, respack::writeBaseDataXml(baseData(kinds)).c_str()) &&
           pool.getBaseData().loadBaseData(doc);
}

bool loadQvmt(GEngine::CDataPool& pool, const respack::QvmtDat& tables) {
    std::string bytes;
    // When the tables cannot be written, the pool is not touched.
    return respack::writeQvmtDat(tables, bytes) && pool.m_breedCompendInfo.loadQvmtBytes(bytes);
}

respack::ComposeRow recipe(int id, int lowest, int highest, const std::vector<std::pair<int, int>>& ingredients,
                           int tool, int tools, int result, int count) {
    respack::ComposeRow row;
    row.words[0] = id;
    row.words[2] = lowest;
    row.words[3] = highest;
    // Pairs fill words 4 to 15, product first and count second, so the third ingredient lands in
    // words 8 and 9. Stopping at six keeps a longer list from running into the tool at word 16;
    // further ingredients are dropped silently. Unused pairs, like word 1, stay as ComposeRow
    // starts them.
    for (size_t i = 0; i < ingredients.size() && i < 6; ++i) {
        row.words[4 + 2 * i] = ingredients[i].first;
        row.words[5 + 2 * i] = ingredients[i].second;
    }
    row.words[16] = tool;
    row.words[17] = tools;
    row.words[18] = result;
    row.words[19] = count;
    return row;
}

void hold(GEngine::CDataPool& pool, const std::vector<Holding>& items) {
    for (const Holding& h : items) {
        // Compared as a std::string because == on two char pointers would compare addresses. Any
        // kind other than Prps is taken as a product.
        const bool tool = std::string(h.kind) == "Prps";
        std::unique_ptr<GEngine::tag_base_pack_data> item =
            GEngine::tag_base_pack_data::create(tool ? GEngine::PACK_ACT_TOOL : GEngine::PACK_ACT_PRODUCT);
        item->uObjID = h.id;
        item->uNum = h.num;
        item->bindBase(pool.getBaseData());
        // Ownership moves to the package, so the item must be filled in and bound before this
        // call.
        pool.m_packageInfo.addPackElement(std::move(item));
    }
}

// The kind serves as the element name, unescaped: a Prdt holding of 2001 times 5 becomes a Prdt
// element with uObjID 2001 and uNum 5.
std::string packXml(const std::vector<Holding>& items) {
    std::string out;
    for (const Holding& h : items)
        out += std::string("<") + h.kind + "><uObjID>" + std::to_string(h.id) + "</uObjID><uNum>" +
               std::to_string(h.num) + "</uNum></" + h.kind + ">";
    return out;
}

// The world text is inserted as it stands, so it must be well-formed XML children; an empty one
// leaves World empty.
std::string scenario(unsigned level, const std::vector<Holding>& items, const std::string& world) {
    return "<Scenario><Ranch uid=\"20001\"><LScene stt=\"1\"><uLevel>" + std::to_string(level) +
           "</uLevel><strNick>me</strNick></LScene><Pack stt=\"1\">" + packXml(items) +
           "</Pack></Ranch><World>" + world + "</World></Scenario>";
}

} // namespace atlasworld

} // namespace tillora::test
