// The newcomer guide's part of the demo bundle, read back through the game's
// readers: a script the guide can run (types 0 and 1 only, every pointing step's
// path from the content layer to a button the screens have), its texts and the
// phase box's, and its pictures.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "FzClient/NavigateAction.h"
#include "FzClient/data/CGuideData.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/dialog/CFeedMainDialog.h"
#include "FzClient/guide/CNewGuideFrame.h"
#include "FzClient/guide/GuideRules.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CSingleMainFrame.h"
#include "FzClient/mainFrame/CUserCommandFrame.h"
#include "FzCore/video/CTextureCache.h"
#include "FzCore/video/IImage.h"
#include "tests/support/DemoBundleEnv.h"

using namespace GEngine;
using tillora::test::DemoBundleEnv;

namespace {

using Path = std::vector<int>;

// The guide script of the bundle as the data pool reads it.
void readScript(CGuideData& data) {
    TiXmlDocument doc;
    ASSERT_TRUE(DemoBundleEnv::readEntry("guide.xml", doc));
    data.loadGuideInfo(doc.RootElement());
}

TEST(GuideBundle, EveryStepCanBeShownAndPointsAtAButtonOfTheScreens) {
    DemoBundleEnv env;
    CGuideData data;
    readScript(data);
    // The buttons the guide may point at, by their path from the content layer.
    const std::set<Path> buttons = {
        {NavigateAction::VIEW_ID_SINGLE_MAIN, CSingleMainFrame::ID_BACK},
        {NavigateAction::VIEW_ID_MAIN, CMainFrame::ID_OWN_BAR, CUserCommandFrame::ID_HARVEST},
        {NavigateAction::VIEW_ID_MAIN, CMainFrame::ID_OWN_BAR, CUserCommandFrame::ID_FEED},
        {NavigateAction::VIEW_ID_FEED_DIALOG, CFeedMainDialog::kActionId},
    };
    std::map<int, int> phases;  // step id -> phase
    int count = 0;
    for (int i = 0; const tag_guide_step_info* s = data.valueGuideStepInfoByIndex(i); ++i, ++count) {
        SCOPED_TRACE(s->StepID);
        EXPECT_EQ(s->StepID, i + 1) << "run lists count steps from 1 in file order";
        EXPECT_TRUE(guiderules::isKnownStepType(s->StepType));
        phases[s->StepID] = s->TaskID;
        if (s->StepType == guiderules::kStepFullScreen) continue;
        ASSERT_FALSE(s->views.empty());
        for (const tag_view_info& path : s->views) EXPECT_EQ(buttons.count(path.ViewID), 1u);
    }
    EXPECT_GE(count, 4);
    // The shipped ranch's run list: phase 1 "1,2,3", phase 2 from step 4.
    EXPECT_EQ(phases[1], 1);
    EXPECT_EQ(phases[3], 1);
    EXPECT_EQ(phases[4], 2);
}

TEST(GuideBundle, TheGuidesTextsAndPicturesAreInTheBundle) {
    DemoBundleEnv env;
    CGuideData data;
    readScript(data);
    CLanguage* table = CLanguage::createInstance(env.pack());
    ASSERT_NE(table, nullptr);
    std::vector<int> texts = {CNewGuideFrame::TEXT_REGISTER_TITLE, CNewGuideFrame::TEXT_REGISTER,
                              guiderules::kEndTitle, guiderules::kEndContent};
    for (uint32_t phase = 1; phase <= 5; ++phase) {
        int title = 0, content = 0;
        ASSERT_TRUE(guiderules::phaseTexts(phase, title, content));
        texts.push_back(title);
        texts.push_back(content);
    }
    for (int i = 0; const tag_guide_step_info* s = data.valueGuideStepInfoByIndex(i); ++i) {
        texts.push_back(s->TipText);
        if (s->ToastText) texts.push_back(s->ToastText);
    }
    for (int id : texts) {
        const char* text = table->valueLanguageById(static_cast<unsigned>(id));
        EXPECT_TRUE(text && *text) << "text " << id;
    }
    CLanguage::destroyInstance();

    CTextureCache pictures(nullptr);
    pictures.setResourceFolder(env.path());
    TiXmlDocument textures;
    ASSERT_TRUE(DemoBundleEnv::readEntry("texture.xml", textures));
    ASSERT_TRUE(pictures.LoadConfigFile(textures));
    for (int id : {2100102, 2100103, 2100104, 2100105, 2100106, 2100121, 2100124, 2100125, 2100126, 2100127}) {
        IImage* image = pictures.getImage(id);
        EXPECT_NE(image, nullptr) << "picture " << id;
        if (image) image->release();
    }
}

} // namespace
