// The atlas, atlas-task, variation and compound parts of the demo bundle, read
// back through the game's readers: the pictures the dialogs ask for, their
// texts with the arguments the code passes, and the tables the run plays: the
// recipes at the demo player's level 12, the pairs that give the deer, the
// pony standing in for it, the picture task on a slot that exists.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <vector>

#include "FzClient/animalList/AtlasRules.h"
#include "FzClient/animalList/CGeniusGraphDialog.h"
#include "FzClient/animalList/CGeniusGraphList.h"
#include "FzClient/animalList/GraphTaskGrid.h"
#include "FzClient/compound/CompoundDetailDialog.h"
#include "FzClient/compound/CompoundDialog.h"
#include "FzClient/compound/CompoundGridFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/CTextFormat.h"
#include "FzClient/data/CfgPack.h"
#include "FzCore/video/CTextureCache.h"
#include "FzCore/video/IImage.h"
#include "tests/support/DemoBundleEnv.h"
#include "tests/support/TextFits.h"
#include "tests/support/TempDir.h"
#include "tools/demobundle/lib/DemoTexts.h"

using namespace GEngine;
using tillora::test::DemoBundleEnv;

namespace {

using A = CTextFormat::Arg;

// The picture list comes from the pack's texture.xml and the images from the bundle's folder, so
// an id passes if it is listed and its image loads.
TEST(AtlasBundle, TheDialogsFindEveryPictureTheyAskFor) {
    DemoBundleEnv env;
    CTextureCache pictures(nullptr);
    pictures.setResourceFolder(env.path());
    std::unique_ptr<char[]> bytes = readCfgData(env.pack(), "texture.xml");
    ASSERT_TRUE(bytes);
    TiXmlDocument doc;
    // The legacy encoding makes TinyXML take the bytes as they stand instead of reading them as
    // UTF-8. The parse result is not looked at here; the cache's loader has to accept the document
    // in the next step.
    doc.Parse(bytes.get(), nullptr, TIXML_ENCODING_LEGACY);
    ASSERT_TRUE(pictures.LoadConfigFile(doc));
    const int ids[] = {CGeniusGraphDialog::kTaskTexture, CGeniusGraphDialog::kVariationTexture,
                       CGeniusGraphList::kMaskTexture, atlasrules::kPlaceholderIcon, atlasrules::kBronzeBadge,
                       atlasrules::kSilverBadge, atlasrules::kGoldBadge, GraphTaskGrid::kBoardTexture,
                       GraphTaskGrid::kClaimTexture, GraphTaskGrid::kUnclaimableTexture,
                       CompoundDialog::kComposeTexture, CompoundDialog::kArrowTexture,
                       CompoundDialog::kResultBoardTexture, CompoundGridFrame::kBoardTexture,
                       CompoundDetailDialog::kOkTexture, 8088, 8085, 8160, 8161};
    // Expectations rather than assertions, so one run names each picture that fails to load.
    for (int id : ids) {
        IImage* image = pictures.getImage(id);
        EXPECT_NE(image, nullptr) << "picture " << id;
        // getImage hands out a reference that has to be given back. The null check is needed
        // because the failed expectation above does not end the loop.
        if (image) image->release();
    }
}

TEST(AtlasBundle, TextsTakeTheArgumentsTheirCallersPass) {
    DemoBundleEnv env;
    CLanguage* table = CLanguage::createInstance(env.pack());
    ASSERT_NE(table, nullptr);
    // Pairs a text id with sample arguments of the types its caller passes. The kind of argument
    // matters more than its value: a number in a place meant for a string would not fit. An empty
    // list stands for a text shown without arguments.
    const std::vector<std::pair<unsigned, std::vector<A>>> calls = {
        {34211, {}},           {53085, {A(3)}},          {53086, {A(2)}},
        {53088, {A(30)}},      {53089, {A("牛奶")}},     {53090, {A(300)}},
        {53091, {A(20)}},      {53150, {A(120)}},        {53151, {A(1)}},
        {53164, {A(12), A(3), A(13), A(5)}},             {53165, {A(50), A(10)}},
        {53246, {A(10)}},      {53264, {}},              {53268, {A(1)}},
        {53269, {A(5), A(1), A(5), A(3)}},               {53275, {A("老王"), A(88)}},
        {53276, {A(12)}},      {53277, {A(50)}},         {53278, {}},
        {53290, {}},           {53296, {A("金币+500")}}, {53297, {A("收集")}},
        {53330, {}},           {53331, {}},              {53345, {}},
        {53376, {A(1), A("铃铛")}},                      {53379, {}},
        {53380, {A("松露"), A(2), A(1)}},                {53381, {A("牛奶"), A(2)}},
        {53382, {A("list")}},  {53387, {}},              {53402, {A("小马"), A("奶牛")}},
        {53404, {A("梅花鹿")}},
    };
    for (const auto& [id, args] : calls) {
        const char* text = table->valueLanguageById(id);
        // An assertion, because the text is handed on as a plain pointer in the next step.
        ASSERT_NE(text, nullptr) << id;
        EXPECT_TRUE(tillora::test::textFits(text, args)) << id;
    }
    CLanguage::destroyInstance();
}

TEST(AtlasBundle, TheRunsTablesHoldRecipesVariationsAndAPictureTaskThatCanBeMet) {
    DemoBundleEnv env;
    CDataPool* pool = CDataPool::getInsance();
    ASSERT_TRUE(pool->loadBaseData());
    // Level 12 opens recipes 1 and 2; 3 opens at 20.
    pool->m_compoundData.setCompoundInfoByLevel(12);
    ASSERT_EQ(pool->m_compoundData.getCompoundSize(), 2u);
    // Index 0 is the first of the recipes open at the level just set, so this has to be read
    // before the level changes again.
    const ComposeInfo* four = pool->m_compoundData.valueCompoundInfoByIndex(0);
    // Counts the slots in use: a slot whose count is 0 takes no ingredient and is passed over, so
    // four of them must carry a positive count.
    int kinds = 0;
    for (const auto& slot : four->ingredients)
        if (slot.nCount > 0) ++kinds;
    EXPECT_EQ(kinds, 4);
    EXPECT_NE(pool->valueBaseToolById(static_cast<uint32_t>(four->nToolId)), nullptr);
    // Setting the level again replaces the open list instead of adding to it: 3 recipes are
    // expected, not 2 + 3 = 5.
    pool->m_compoundData.setCompoundInfoByLevel(20);
    EXPECT_EQ(pool->m_compoundData.getCompoundSize(), 3u);

    // Both pairs give the deer once the rabbit (slot 1) is at 10.
    unsigned char mask[kCollectionSlots] = {};
    // The same vector serves both calls. The second expects 2 and not 1 + 2 = 3, so the lookup has
    // to start the list afresh.
    std::vector<const tag_breed_sex2_data*> pairs;
    pool->m_breedCompendInfo.getVariationCompendInfo(1006, 12, mask, pairs);
    EXPECT_EQ(pairs.size(), 1u);
    // With the mask all zero one pair was open; raising this single slot to 10 opens the second,
    // with kind and level unchanged.
    mask[1] = 10;
    pool->m_breedCompendInfo.getVariationCompendInfo(1006, 12, mask, pairs);
    EXPECT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pool->m_breedCompendInfo.getTishen(1006), 1004);

    // The picture task asks for a slot a kind has (read whatever its stamp).
    std::string tasks = tillora::test::readFile(env.file("res/qvt2.dat"));
    // Checked before the header is patched, since replace throws when its offset lies past the end
    // of the string.
    ASSERT_GE(tasks.size(), GraphTaskData::kHeaderSize);
    // Above 256, below which the client refuses a stamp, so the outcome does not hang on the stamp
    // in the file.
    const uint32_t stamp = 1000;
    // Replaces exactly the four bytes of the stamp, so the length stays the same and the data
    // behind it does not move. The bytes go in the machine's own order.
    tasks.replace(GraphTaskData::kCheckOffset, sizeof stamp, reinterpret_cast<const char*>(&stamp), sizeof stamp);
    // A reader of its own, apart from the pool's, so it holds just the patched bytes.
    GraphTaskData read;
    ASSERT_TRUE(read.loadTaskBytes(tasks));
    ASSERT_EQ(read.getGraphTaskInfoSize(), 1);
    const tag_graph_task_info* task = read.valueGraphTaskInfoByIndex(0);
    // The slot is used as the lookup key: null would mean that no kind fills it and the task could
    // not be met.
    EXPECT_NE(pool->valueBaseAnimalByMask(task->P[0].M), nullptr) << "slot " << task->P[0].M;
}

} // namespace
