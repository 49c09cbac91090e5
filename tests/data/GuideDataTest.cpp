/*
 * Drives CGuideData from its two inputs: the step table in guide.xml and the Visit replies given
 * to parseGuideInfo. The table is written and packed by the respack writers, so one test covers
 * writing, packing and reading as a chain. Replies carry progress values, which merge into what
 * the guide already holds, and lists of scheduled steps, which are read through a cursor kept
 * inside the guide. Two helpers feed a reply in and drain the scheduled steps.
 */
#include "FzClient/data/CGuideData.h"
#include "FzClient/data/XmlRead.h"
#include "tests/support/TempDir.h"
#include "tools/respack/lib/CfgPackWriter.h"
#include "tools/respack/lib/GuideXmlWriter.h"

#include <gtest/gtest.h>

using namespace GEngine;

namespace {

// The document dies on return while the callers go on reading the guide, so the guide must not
// keep pointers into it. A failed ASSERT_TRUE leaves only this helper: the reply is then not
// applied, and the calling test runs on with the failure recorded.
void applyReply(CGuideData& guide, const std::string& visitXml) {
    TiXmlDocument doc;
    ASSERT_TRUE(parseXmlText(doc, visitXml.c_str())) << visitXml;
    guide.parseGuideInfo(doc.RootElement());
}

// Runs the guide's own cursor to the end, so a second call straight after it would return an empty
// list.
std::vector<std::pair<uint32_t, uint32_t>> scheduled(CGuideData& guide) {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    while (const tag_exec_step* s = guide.valueNextExecStep()) out.emplace_back(s->nPhase, s->nStep);
    return out;
}

} // namespace

TEST(GuideData, StepsComeFromGuideXmlInDocumentOrder) {
    // A step row holds the step id, type, tip text, toast text and views. {} means no View at all,
    // while {{}} is one View without ids. Loading flattens the tasks into one list of three steps,
    // and each step carries the id of its task, so index 2 is the first step of task 2.
    std::vector<respack::GuideTask> tasks = {
        {1, {{10, 1, 53001, 53002, {{100, 101}, {200}}}, {11, 2, 0, 53003, {}}}},
        {2, {{20, 3, 53004, 0, {{}}}}},
    };
    std::string pack;
    ASSERT_TRUE(respack::buildCfgPack({{"guide.xml", respack::writeGuideXml(tasks)}}, pack));
    tillora::test::TempDir dir;
    CGuideData guide;
    ASSERT_TRUE(guide.loadGuideInfo(dir.write("cfg.dat", pack)));
    ASSERT_EQ(guide.getGuideStepSize(), 3u);
    const tag_guide_step_info* s = guide.valueGuideStepInfoByIndex(0);
    EXPECT_EQ(s->TaskID, 1);
    EXPECT_EQ(s->StepID, 10);
    EXPECT_EQ(s->StepType, 1);
    EXPECT_EQ(s->TipText, 53001);
    EXPECT_EQ(s->ToastText, 53002);
    ASSERT_EQ(s->views.size(), 2u);
    EXPECT_EQ(s->views[0].ViewID, (std::vector<int>{100, 101}));
    EXPECT_EQ(s->views[1].ViewID, (std::vector<int>{200}));
    EXPECT_TRUE(guide.valueGuideStepInfoByIndex(1)->views.empty()) << "a step without View has no views";
    EXPECT_EQ(guide.valueGuideStepInfoByIndex(1)->TaskID, 1);
    EXPECT_EQ(guide.valueGuideStepInfoByIndex(2)->TaskID, 2);
    ASSERT_EQ(guide.valueGuideStepInfoByIndex(2)->views.size(), 1u);
    EXPECT_TRUE(guide.valueGuideStepInfoByIndex(2)->views[0].ViewID.empty());
    EXPECT_EQ(guide.valueGuideStepInfoByIndex(3), nullptr);

    EXPECT_FALSE(guide.loadGuideInfo(dir.file("none.dat")));
    guide.clearGuideData();
    EXPECT_EQ(guide.getGuideStepSize(), 0u);
}

TEST(GuideData, MissingValuesReadAsZero) {
    TiXmlDocument doc;
    // The elements lack the numbers they should hold. A ViewID that is not a number and an empty
    // one both become 0 and are not dropped, so the view still has two entries.
    ASSERT_TRUE(parseXmlText(doc, "<G><Task><Step><View><ViewID>x</ViewID><ViewID/></View></Step></Task></G>"));
    CGuideData guide;
    guide.loadGuideInfo(doc.RootElement());
    // A null root adds nothing: the step count below is still 1.
    guide.loadGuideInfo(nullptr);
    ASSERT_EQ(guide.getGuideStepSize(), 1u);
    const tag_guide_step_info* s = guide.valueGuideStepInfoByIndex(0);
    EXPECT_EQ(s->TaskID + s->StepID + s->StepType + s->TipText + s->ToastText, 0);
    EXPECT_EQ(s->views[0].ViewID, (std::vector<int>{0, 0}));
}

TEST(GuideData, ScheduledStepListsFromAReply) {
    CGuideData guide;
    // "3,,5" splits into 3, 0 and 5, and "9," into 9 and 0, since an empty place between or after
    // commas counts as step 0. An Item with an absent or empty List schedules nothing, and one
    // without a Phase gets phase 0.
    applyReply(guide,
               "<Visit><StepList>"
               "<Item><Phase>1</Phase><List>3,,5</List></Item>"
               "<Item><Phase>2</Phase><List>7</List></Item>"
               "<Item><Phase>3</Phase></Item>"
               "<Item><Phase>4</Phase><List></List></Item>"
               "<Item><List>9,</List></Item>"
               "</StepList></Visit>");
    EXPECT_EQ(scheduled(guide), (std::vector<std::pair<uint32_t, uint32_t>>{
                                    {1, 3}, {1, 0}, {1, 5}, {2, 7}, {0, 9}, {0, 0}}));
    EXPECT_EQ(guide.valueNextExecStep(), nullptr);
}

TEST(GuideData, StepByPhaseMovesTheCursorPerEntryExamined) {
    CGuideData guide;
    for (uint32_t phase : {1u, 1u, 2u, 3u}) {
        auto s = std::make_unique<tag_exec_step>();
        s->nPhase = phase;
        s->nStep = phase * 10;
        guide.addExecStep(std::move(s));
    }
    guide.addExecStep(nullptr);
    EXPECT_EQ(guide.getExecStepSize(), 4u);
    // The search looks at phases 1, 1 and 2 and moves the cursor past each, so it ends at 3. The
    // two skipped entries are not handed out afterwards, and the next read gives phase 3.
    const tag_exec_step* s = guide.valueExecStepByPhase(2);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->nStep, 20u);
    EXPECT_EQ(guide.getExecCursor(), 3u);
    EXPECT_EQ(guide.valueNextExecStep()->nPhase, 3u);
    EXPECT_EQ(guide.valueNextExecStep(), nullptr);
    EXPECT_EQ(guide.valueExecStepByPhase(9), nullptr);
    EXPECT_EQ(guide.valueNextExecStep(), nullptr) << "a cursor past the end stays safe";
}

TEST(GuideData, ProgressRules) {
    // One guide goes through the whole sequence, so each reply is judged against the state left by
    // the replies before it, and their order matters.
    CGuideData guide;
    EXPECT_EQ(guide.getPhase(), 1u);
    EXPECT_EQ(guide.getRegistered(), 1);
    EXPECT_FALSE(guide.isRunning());

    // Lead 0 sets the guide running, while 1 and 2 below stop it. The phase starts at 1, so this
    // reply brings no rise.
    applyReply(guide, "<Visit><Lead>0</Lead><VisitID>55</VisitID><Step>3</Step><Phase>1</Phase></Visit>");
    EXPECT_TRUE(guide.isRunning());
    EXPECT_EQ(guide.getVisitID(), 55u);
    EXPECT_EQ(guide.getStep(), 3u);
    EXPECT_FALSE(guide.isPhaseRaised()) << "an equal phase raises nothing";

    applyReply(guide, "<Visit><Phase>2</Phase></Visit>");
    EXPECT_TRUE(guide.isRunning()) << "no Lead keeps the flag";
    EXPECT_EQ(guide.getVisitID(), 55u) << "kept when absent";
    EXPECT_EQ(guide.getStep(), 3u);
    EXPECT_EQ(guide.getPhase(), 2u);
    EXPECT_TRUE(guide.isPhaseRaised());
    // Without this the flag from phase 2 would still be up, and the next check could not tell
    // whether the lower phase had raised it.
    guide.clearPhaseRaised();

    applyReply(guide, "<Visit><Phase>1</Phase></Visit>");
    EXPECT_EQ(guide.getPhase(), 2u) << "the phase is never lowered";
    EXPECT_FALSE(guide.isPhaseRaised());

    EXPECT_FALSE(guide.isEnded());
    applyReply(guide, "<Visit><Lead>1</Lead></Visit>");
    EXPECT_FALSE(guide.isRunning());
    EXPECT_TRUE(guide.isEnded()) << "stopping a running guide ends it";
    // The end flag is taken down first, so that the check after Lead 2 sees only what that reply
    // did.
    guide.clearEnded();
    applyReply(guide, "<Visit><Lead>2</Lead></Visit>");
    EXPECT_FALSE(guide.isEnded()) << "a guide that was not running does not end again";
    applyReply(guide, "<Visit><Lead>0</Lead></Visit>");
    EXPECT_TRUE(guide.isRunning()) << "Lead 0 starts a finished guide again";

    // Read as a signed 32-bit number this would be -1, which is below 2, and the phase would not
    // move.
    applyReply(guide, "<Visit><Phase>4294967295</Phase></Visit>");
    EXPECT_EQ(guide.getPhase(), 4294967295u) << "phases compare unsigned";
    guide.parseGuideInfo(nullptr);
    EXPECT_EQ(guide.getPhase(), 4294967295u);
}
