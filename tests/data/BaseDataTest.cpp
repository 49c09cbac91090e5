/*
 * Checks that the base data catalogue is read and searched correctly. The fixture turns tables of
 * attributes into XML, packs them into a file in a temporary folder and loads that; other tests
 * parse a text and pass the document straight to loadBaseData. Either way the tables of a
 * CBaseData are filled, and its lookups return pointers into them or null. The feed and excretion
 * limits are static, so all instances share them and a later load changes them for everyone.
 */
#include "FzClient/data/CBaseData.h"
#include "FzClient/data/XmlRead.h"
#include "tests/support/TempDir.h"
#include "tools/respack/lib/BaseDataXmlWriter.h"
#include "tools/respack/lib/CfgPackWriter.h"

#include <gtest/gtest.h>

using namespace GEngine;
using respack::BaseDataXml;

namespace {

using Attrs = std::vector<std::pair<std::string, std::string>>;

// Gives just the attributes that decide mask order and system breeds; the others are missing from
// the XML and read as 0 or empty.
Attrs animal(int id, int mask, int earth, const std::string& name = "") {
    return {{"Id", std::to_string(id)}, {"nMask", std::to_string(mask)}, {"nEarth", std::to_string(earth)},
            {"Name", name}};
}

Attrs idType(int id, int type) { return {{"Id", std::to_string(id)}, {"Type", std::to_string(type)}}; }

// Loads the catalogue through the real path: XML writer, pack, pack reader, TinyXML.
class BaseDataFile : public testing::Test {
protected:
    // Reports only whether the loader succeeded. The pack is checked with EXPECT because gtest's
    // ASSERT macros need a function returning void. A second call in one test writes the same
    // cfg.dat again.
    bool load(const BaseDataXml& xml) {
        std::string pack;
        EXPECT_TRUE(respack::buildCfgPack({{"BaseData.xml", respack::writeBaseDataXml(xml)}}, pack));
        return m_base.loadBaseDataFromPack(m_dir.write("cfg.dat", pack));
    }

    tillora::test::TempDir m_dir;
    CBaseData m_base;
};

} // namespace

TEST_F(BaseDataFile, ReadsEveryFieldOfEveryTable) {
    BaseDataXml xml;
    // The values are chosen to break careless reading: nMask is the largest 32-bit number and
    // would not fit a signed int, and the texts carry markup characters and bytes outside ASCII,
    // which have to come back unchanged after being escaped and parsed.
    xml.item("Animals", {{"Id", "1001"}, {"PngId", "5001"}, {"Star", "2"}, {"Model_S", "11"}, {"Model_L", "12"},
                         {"Tex1", "13"}, {"Tex2", "14"}, {"Shadow", "15"}, {"MaxSeason", "3"}, {"SeasonTime", "3600"},
                         {"nMask", "4294967295"}, {"nLvl", "7"}, {"nEarth", "1"}, {"Product", "\xC3\xAB"},
                         {"Gold", "100"}, {"Exp", "5"}, {"Gen", "2"}, {"Color", "3"},
                         {"Dscp", "<\xD0\xA1\xD1\xF2>&\""}, {"Name", "\xD0\xA1\xD1\xF2"}});
    // Const is no scene item. Its attributes end up in the static limits checked below.
    xml.add("Scenes", {"Const", {{"FeedShort", "10"}, {"FeedFull", "90"}, {"ExcreShort", "20"}}});
    xml.item("Scenes", {{"Id", "11202"}, {"AnimId", "6"}, {"Type", "22"}, {"PngId", "7"}, {"Model", "8"},
                        {"Days", "9"}, {"Sys", "50"}, {"Tex", "10"}, {"Para1", "1"}, {"Para2", "-2"},
                        {"Name", "T"}, {"Dscp", "D"}});
    xml.item("Products", {{"Id", "2001"}, {"PngId", "1"}, {"Class", "2"}, {"Color", "4"}, {"Name", "P"}});
    xml.item("Feeds", {{"Id", "3001"}, {"PngId", "2"}, {"Type", "4"}, {"SaveTime", "60"}, {"Name", "F"}});
    xml.item("Tools", {{"Id", "4001"}, {"PngId", "3"}, {"Type", "17"}, {"AnmtId", "5"}, {"Para1", "6"},
                       {"Para2", "7"}, {"Color", "8"}, {"Name", "X"}});
    ASSERT_TRUE(load(xml));

    const tag_base_animal_info* a = m_base.valueBaseAnimalById(1001);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->PngId, 5001u);
    EXPECT_EQ(a->Star, 2);
    EXPECT_EQ(a->Model_S, 11);
    EXPECT_EQ(a->Model_L, 12);
    EXPECT_EQ(a->Tex1, 13);
    EXPECT_EQ(a->Tex2, 14);
    EXPECT_EQ(a->Shadow, 15);
    EXPECT_EQ(a->MaxSeason, 3);
    EXPECT_EQ(a->SeasonTime, 3600);
    EXPECT_EQ(a->nMask, 4294967295u);
    EXPECT_EQ(a->nLvl, 7);
    EXPECT_EQ(a->nEarth, 1);
    EXPECT_EQ(a->Product, "\xC3\xAB");
    EXPECT_EQ(a->Gold, 100);
    EXPECT_EQ(a->Exp, 5);
    EXPECT_EQ(a->Gen, 2);
    EXPECT_EQ(a->Color, 3);
    EXPECT_EQ(a->Name, "\xD0\xA1\xD1\xF2");
    EXPECT_EQ(a->Dscp, "<\xD0\xA1\xD1\xF2>&\"");

    EXPECT_EQ(CBaseData::FEED_SHORT, 10);
    EXPECT_EQ(CBaseData::FEED_FULL, 90);
    EXPECT_EQ(CBaseData::EXCRE_SHORT, 20);
    const tag_base_scene_info* s = m_base.valueBaseSceneById(11202);
    // A scene's Para2 is negative here, so the sign has to survive the trip.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->AnimId, 6);
    EXPECT_EQ(s->Type, 22);
    EXPECT_EQ(s->PngId, 7u);
    EXPECT_EQ(s->Model, 8);
    EXPECT_EQ(s->Days, 9);
    EXPECT_EQ(s->Sys, 50);
    EXPECT_EQ(s->Tex, 10);
    EXPECT_EQ(s->Para1, 1);
    EXPECT_EQ(s->Para2, -2);
    EXPECT_EQ(s->Name, "T");
    EXPECT_EQ(s->Dscp, "D");

    const tag_base_product* p = m_base.valueBaseProductById(2001);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Class, 2);
    EXPECT_EQ(p->Color, 4);
    const tag_base_feed* f = m_base.valueBaseFeedById(3001);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Type, 4);
    EXPECT_EQ(f->SaveTime, 60);
    EXPECT_EQ(m_base.valueBasePetFeed(), f);
    const tag_base_tool* t = m_base.valueBaseToolById(4001);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Type, 17);
    EXPECT_EQ(t->AnmtId, 5);
    EXPECT_EQ(t->Para1, 6);
    EXPECT_EQ(t->Para2, 7);
    EXPECT_EQ(t->Color, 8);
    // A lookup by type gives the very record found by id, and a type no tool has gives null.
    EXPECT_EQ(m_base.valueBaseToolByType(17), t);
    EXPECT_EQ(m_base.valueBaseToolByType(18), nullptr);
}

TEST_F(BaseDataFile, MissingAttributesReadAsZeroOrEmpty) {
    BaseDataXml xml;
    xml.item("Animals", {{"Id", "5"}});
    // A text that is not a number reads as 0, just like a missing attribute.
    xml.item("Feeds", {{"Id", "6"}, {"Type", "abc"}});
    ASSERT_TRUE(load(xml));
    const tag_base_animal_info* a = m_base.valueBaseAnimalById(5);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Star, 0);
    EXPECT_EQ(a->nMask, 0u);
    EXPECT_TRUE(a->Name.empty());
    EXPECT_EQ(m_base.valueBaseFeedById(6)->Type, 0);
    // Since 0 in nEarth is what marks a system breed, an animal without the attribute joins that
    // list.
    EXPECT_EQ(m_base.getBaseSystemBreedSize(), 1u) << "nEarth missing reads as 0";
}

// There are two views of one table. By mask the animals are sorted and equal masks keep file
// order: 3 (ids 2 and 5), 7 (ids 1 and 3), then 0x80000000 (id 4). The system breeds are those
// with nEarth 0, in file order: 1, 3 and 5. An index at the end of either view gives null.
TEST_F(BaseDataFile, MaskOrderIsStableAndSystemBreedListKeepsFileOrder) {
    BaseDataXml xml;
    xml.item("Animals", animal(1, 7, 0, "a"));
    xml.item("Animals", animal(2, 3, 1, "b"));
    xml.item("Animals", animal(3, 7, 0, "c"));
    // The helper takes an int, so the XML holds "-2147483648", and the reader must turn it into
    // 0x80000000 again. Compared as signed, this animal would come first instead of last.
    xml.item("Animals", animal(4, 0x80000000, 2, "d"));  // above INT_MAX: compared unsigned
    xml.item("Animals", animal(5, 3, 0, "e"));
    ASSERT_TRUE(load(xml));
    std::vector<uint32_t> order;
    for (size_t i = 0; i < m_base.getBaseAnimalSize(); ++i) order.push_back(m_base.valueBaseAnimalByMaskIndex(i)->Id);
    EXPECT_EQ(order, (std::vector<uint32_t>{2, 5, 1, 3, 4}));
    EXPECT_EQ(m_base.valueBaseAnimalByMaskIndex(5), nullptr);
    ASSERT_EQ(m_base.getBaseSystemBreedSize(), 3u);
    EXPECT_EQ(m_base.valueSysBreedAnimalByIndex(0)->Id, 1u);
    EXPECT_EQ(m_base.valueSysBreedAnimalByIndex(1)->Id, 3u);
    EXPECT_EQ(m_base.valueSysBreedAnimalByIndex(2)->Id, 5u);
    EXPECT_EQ(m_base.valueSysBreedAnimalByIndex(3), nullptr);
    EXPECT_EQ(m_base.valueBaseAnimalByMask(7)->Id, 1u) << "first in file order";
    EXPECT_EQ(m_base.valueBaseAnimalByMask(0x80000000)->Id, 4u);
    EXPECT_EQ(m_base.valueBaseAnimalByMask(8), nullptr);
}

// Ids are unique neither across tables nor inside one, so the kind decides which record is found.
// BASE_TYPE_ANY tries the tables in a fixed order, and changing that order would change what a
// shared id such as 500 or 600 means.
TEST_F(BaseDataFile, LookupKindsAndSharedIds) {
    BaseDataXml xml;
    xml.item("Animals", animal(500, 1, 1));
    xml.item("Feeds", idType(500, 2));
    xml.item("Tools", idType(600, 1));
    xml.item("Scenes", idType(600, 21));
    xml.item("Scenes", idType(700, 21));
    xml.item("Products", idType(800, 1));
    xml.item("Animals", animal(900, 1, 1));
    xml.item("Animals", animal(900, 2, 1));  // ids need not be unique: the first wins
    ASSERT_TRUE(load(xml));
    const tag_base_obj* feed = m_base.valueBaseFeedById(500);
    struct Case {
        int type;
        uint32_t id;
        const tag_base_obj* want;
    } cases[] = {
        {BASE_TYPE_ANY, 500, feed},                               // feed before animal
        {BASE_TYPE_ANY, 600, m_base.valueBaseToolById(600)},      // tool before decoration
        {BASE_TYPE_ANY, 700, m_base.valueBaseSceneById(700)},
        {BASE_TYPE_ANY, 800, nullptr},                            // kind 0 does not search products
        {BASE_TYPE_SCENE, 600, m_base.valueBaseSceneById(600)},
        {BASE_TYPE_FEED, 500, feed},
        {BASE_TYPE_TOOL, 500, nullptr},
        {BASE_TYPE_SKILL, 500, nullptr},                          // no section fills skills
        {BASE_TYPE_PRODUCT, 800, m_base.valueBaseProductById(800)},
        {BASE_TYPE_ANIMAL, 500, m_base.valueBaseAnimalById(500)},
        {7, 500, nullptr},
        {-1, 500, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(m_base.valueBaseObjById(c.type, c.id), c.want) << c.type << " " << c.id;
    // The table compares lookups with one another, and two nulls would agree as well. This line
    // makes sure the animal 500 was really found.
    EXPECT_NE(m_base.valueBaseObjById(BASE_TYPE_ANIMAL, 500), nullptr);
    EXPECT_EQ(m_base.valueBaseAnimalById(900)->nMask, 1u);
}

// Only the single bits 1, 2, 4, 8 and 16 have a base kind. A combination such as 3 = 1 + 2, an
// unknown bit or a negative number gives 0.
TEST(BaseData, PackKindsMapToBaseKinds) {
    const int cases[][2] = {{1, 6}, {2, 5}, {4, 2}, {8, 3}, {16, 1}, {0, 0}, {3, 0}, {32, 0}, {-1, 0}};
    for (const auto& c : cases) EXPECT_EQ(CBaseData::PackActToBaseAct(c[0]), c[1]) << c[0];
}

// The position of the walk is kept in the CBaseData object, so one walk can run at a time and the
// First call restarts it. True selects types 5, 6 and 7, false types 2 and 3; type 4 belongs to
// neither and is reached by type. The results keep file order and are not sorted by type.
TEST_F(BaseDataFile, PropFeedCursorWalksTheMatchingTypes) {
    BaseDataXml xml;
    for (auto [id, type] : std::vector<std::pair<int, int>>{{1, 2}, {2, 5}, {3, 3}, {4, 7}, {5, 4}, {6, 6}})
        xml.item("Feeds", idType(id, type));
    ASSERT_TRUE(load(xml));
    std::vector<uint32_t> premium, gold;
    for (const tag_base_feed* f = m_base.valueBaseFirstPropFeed(true); f; f = m_base.valueBasenextPropFeed(true))
        premium.push_back(f->Id);
    EXPECT_EQ(premium, (std::vector<uint32_t>{2, 4, 6}));
    EXPECT_EQ(m_base.valueBasenextPropFeed(true), nullptr) << "the cursor stays at the end";
    for (const tag_base_feed* f = m_base.valueBaseFirstPropFeed(false); f; f = m_base.valueBasenextPropFeed(false))
        gold.push_back(f->Id);
    EXPECT_EQ(gold, (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(m_base.valueBaseFeedByType(4)->Id, 5u);
    EXPECT_EQ(m_base.valueBaseFeedByType(9), nullptr);

    CBaseData empty;
    EXPECT_EQ(empty.valueBaseFirstPropFeed(false), nullptr);
    // Asking for the next one on empty tables gives null as well.
    EXPECT_EQ(empty.valueBasenextPropFeed(false), nullptr);
}

TEST(BaseData, ItemReadingFollowsTheShippedFiles) {
    // Under Animals, Products, Feeds and Tools every element after the first Item is
    // an item whatever its name; under Scenes only Item elements are, so Const may
    // stand anywhere.
    const char* xml =
        "<BaseData>"
        "<Animals><Note Id=\"1\"/><Item Id=\"2\"/><Other Id=\"3\"/><Item Id=\"4\"/></Animals>"
        "<Scenes><Item Id=\"10\"/><Const FeedShort=\"5\" FeedFull=\"6\" ExcreShort=\"7\"/><Item Id=\"11\"/>"
        "<Other Id=\"12\"/></Scenes>"
        "<Feeds><Item Id=\"20\"/><X Id=\"21\"/></Feeds>"
        "</BaseData>";
    TiXmlDocument doc;
    ASSERT_TRUE(parseXmlText(doc, xml));
    CBaseData base;
    ASSERT_TRUE(base.loadBaseData(doc));
    // Items 2, 3 and 4 are counted: Other is taken because it follows an Item, while Note stands
    // before the first one.
    EXPECT_EQ(base.getBaseAnimalSize(), 3u);
    EXPECT_EQ(base.valueBaseAnimalById(1), nullptr) << "elements before the first Item are not read";
    EXPECT_NE(base.valueBaseAnimalById(3), nullptr);
    // Here Other is skipped even after an Item, and Const between the two items does not end the
    // reading.
    EXPECT_EQ(base.getBaseSceneSize(), 2u);
    EXPECT_NE(base.valueBaseSceneById(11), nullptr);
    EXPECT_EQ(base.valueBaseSceneById(12), nullptr);
    EXPECT_EQ(CBaseData::FEED_FULL, 6);
    EXPECT_EQ(base.getBaseFeedSize(), 2u);
    EXPECT_EQ(base.getBaseToolSize(), 0u) << "a missing section leaves its table empty";
}

// A good load comes first, so the empty tables afterwards prove that a failed load also throws
// away the old content.
TEST_F(BaseDataFile, BrokenOrMissingFilesLeaveEmptyTables) {
    BaseDataXml xml;
    xml.item("Animals", animal(1, 1, 0));
    ASSERT_TRUE(load(xml));
    EXPECT_EQ(m_base.getBaseAnimalSize(), 1u);

    std::string pack;
    // The pack itself is sound; its XML leaves Item and the root unclosed. The failure thus arises
    // in parsing, after the file was found and unpacked, and must still reach the caller with an
    // error text.
    ASSERT_TRUE(respack::buildCfgPack({{"BaseData.xml", "<BaseData><Animals><Item Id=\"1\"></Animals>"}}, pack));
    std::string error;
    EXPECT_FALSE(m_base.loadBaseDataFromPack(m_dir.write("bad.dat", pack), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(m_base.getBaseAnimalSize(), 0u);
    EXPECT_EQ(m_base.valueBaseAnimalById(1), nullptr);

    // The error argument may be left out.
    EXPECT_FALSE(m_base.loadBaseDataFromPack(m_dir.file("none.dat")));

    TiXmlDocument doc;
    // This text is well formed, so parsing succeeds, and it is loadBaseData that refuses the wrong
    // root instead of reading the Animals inside it.
    ASSERT_TRUE(parseXmlText(doc, "<Other><Animals><Item Id=\"1\"/></Animals></Other>"));
    EXPECT_FALSE(m_base.loadBaseData(doc)) << "no BaseData root";
    EXPECT_EQ(m_base.getBaseAnimalSize(), 0u);
}
