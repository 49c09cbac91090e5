// The breed-error, energy, gift, sell-all and notice dialogs drawn by the real
// engine on headless Mesa with the demo bundle's own pictures, texts and fonts:
// the panel and every button is drawn (no blank white box, no missing picture),
// the table has every text they show and the texts are drawn. Each look is
// written as PNG next to the test log.
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FzClient/ClientScreens.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/AdvertizeData.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/CfgPack.h"
#include "FzClient/data/PackItems.h"
#include "FzClient/dialog/CAdvertizeDialog.h"
#include "FzClient/dialog/CBreedErrorDialog.h"
#include "FzClient/dialog/CSaleProoductDialog.h"
#include "FzClient/dialog/CUseEnergyDialog.h"
#include "FzClient/dialog/CVipDialog.h"
#include "FzClient/dialog/MMPaymentSettingDialog.h"
#include "FzClient/dialog/NdBackDialog.h"
#include "FzClient/dialog/PresentDialog.h"
#include "FzCore/CDevice.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CMissingAssets.h"
#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CImageFont.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/ITextureCache.h"
#include "tests/support/LookGlTest.h"
#include "tests/support/GbkText.h"
#include "tests/support/GlTestContext.h"

using namespace GEngine;

namespace tillora::test {
namespace {

// Fills the data pool once with what the dialogs read when they are shown, then offers the two
// steps of a look: drawing some frames and judging from the pixels whether a view was drawn.
class NoticeLookGl : public tillora::test::LookGlTest {
protected:
    void SetUp() override {
        LookGlTest::SetUp();
        if (HasFatalFailure()) return;
        // Taken after the base SetUp and held to the end, so the pool is filled in one piece.
        CAutoLock lock(&CDataPool::s_critSec);
        pool->setLoginSession(20001, "session", "key");
        pool->m_myUserInfo.uUserID = 20001;
        // A VIP value above 0 makes the VIP dialog show its line with the number, and 1200 energy
        // is above the 1000 that the energy switch needs.
        pool->m_myUserInfo.uVip = 2;
        pool->m_myUserInfo.uEnergy = 1200;
        tag_user_info& pal = pool->getCurUserInfo(WHOSE_FRIEND_RANCH);
        pal.uUserID = 20004;
        pal.strNick = gbk("小美");
        // Two tools are held, three of each. Tool 4001 gets a fee of 20 and is the one the gift
        // dialog is opened with, for two of the three; 13501 has a fee of 0.
        for (uint32_t tool : {13501u, 4001u}) {
            auto item = tag_base_pack_data::create(PACK_ACT_TOOL);
            item->uObjID = tool;
            item->uNum = 3;
            item->uFees = tool == 4001u ? 20 : 0;
            // The item is bound to its base data while this pointer still owns it; the move on the
            // next line leaves the pointer empty.
            item->bindBase(pool->getBaseData());
            pool->m_packageInfo.addPackElement(std::move(item));
        }
        auto advert = std::make_unique<tag_base_advertize>();
        advert->ID = 7;
        advert->Title = gbk("新版本");
        advert->Context = gbk("牧场二期开放，新增小马和梅花鹿");
        // The address is needed for the advert's link button, which is among the parts that must
        // be drawn.
        advert->Url = "http://127.0.0.1/news/7";
        pool->m_advertizeData.addNewAdvertizeInfo(std::move(advert));
        // Cleared last, so that what the lists hold later was noted after the setup, while the
        // dialogs were made and drawn.
        CMissingAssets::clear();
    }
    // Clears to black before each frame, so a place where nothing is drawn stays black and counts
    // as blank. The lock is taken anew for each frame, so the caller need not hold it.
    void draw(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            CAutoLock lock(&CDataPool::s_critSec);
            ui->renderUI(16.0f);
        }
        // Waits until the drawing is complete, since the pixels are read and the frame is saved
        // right afterwards.
        glFinish();
    }
    // A blank box: every pixel of the view's rectangle, inset by a third, white
    // or black (the cleared screen).
    static bool blank(CView* view) {
        // Only the middle third in both directions is read, which leaves out frames and rounded
        // corners. A view of 90 by 60 is judged by 30 by 20 pixels, 600 in all.
        const Rect& r = view->getAbsoluteRect();
        const int dx = (r.x2 - r.x1) / 3, dy = (r.y2 - r.y1) / 3;
        int flat = 0, all = 0;
        for (int y = r.y1 + dy; y < r.y2 - dy; ++y)
            for (int x = r.x1 + dx; x < r.x2 - dx; ++x, ++all) {
                const Rgba c = readPixel(x, y);
                // Five steps of slack at either end allow for rounding in the blending. White and
                // black pixels count together, so a mixture of just these two is blank as well.
                const bool white = c.r > 250 && c.g > 250 && c.b > 250;
                const bool black = c.r < 5 && c.g < 5 && c.b < 5;
                if (white || black) ++flat;
            }
        // A view without any area gives no pixels to read and counts as blank, so a button of size
        // 0 fails the test too.
        return all == 0 || flat == all;
    }

};

// The name serves as the trace of a failure and as the name of the saved picture. The dialog comes
// back through the reference because the return value holds the buttons.
struct Look {
    const char* name;
    // Shows the dialog; gives it and the buttons that must be drawn.
    std::function<std::vector<CView*>(CView*& dialog)> show;
};

TEST_F(NoticeLookGl, EveryDialogIsDrawnWholeWithTheBundlesPicturesAndTexts) {
    using N = NavigateAction;
    const std::vector<Look> looks = {
        {"breed-error",
         [](CView*& d) {
             CBreedErrorDialog* b = N::createBreedErrorDIalog();
             b->showDialog(CBreedErrorDialog::CODE_CANNOT_BEAR);
             d = b;
             return std::vector<CView*>{b->getOkButton(), b->getCancelButton()};
         }},
        {"energy",
         [](CView*& d) {
             CUseEnergyDialog* e = N::createUseEnergyDialog();
             CDataPool::getInsance()->m_energyPool.setEnergyState(true);  // the box ticked
             e->showDialog(CUseEnergyDialog::OPENER_MAIN);
             d = e;
             return std::vector<CView*>{e->getCheckBox(), e->getCloseButton()};
         }},
        {"gift",
         [](CView*& d) {
             PresentDialog* g = N::createPresentDialog();
             // Two of the three tools put into the pack in SetUp, so the amount is one the player
             // holds.
             g->showDialog(4001, PACK_ACT_TOOL, 2);
             d = g;
             return std::vector<CView*>{g->getOkButton(), g->getCancelButton()};
         }},
        {"sell-all",
         [](CView*& d) {
             CSaleProoductDialog* s = N::createSaleProductDialog();
             s->showDialog();
             d = s;
             return std::vector<CView*>{s->getOkButton(), s->getCancelButton()};
         }},
        {"vip",
         [](CView*& d) {
             CVipDialog* v = N::createVipDialog();
             v->showDialog();
             d = v;
             return std::vector<CView*>{v->getCloseButton()};
         }},
        {"advert",
         [](CView*& d) {
             CAdvertizeDialog* a = N::createAdvertizeDialog();
             a->showDialog();
             d = a;
             return std::vector<CView*>{a->getLinkButton(), a->getCloseButton()};
         }},
        {"leave",
         [](CView*& d) {
             NdBackDialog* b = N::createNdBackDialog();
             b->showDialg();
             d = b;
             return std::vector<CView*>{b->getSwitchButton(), b->getLoginButton(), b->getStayButton()};
         }},
        {"payment",
         [](CView*& d) {
             MMPaymentSettingDialog* m = N::createMMPaymentSettingDialog();
             m->showDialog();
             d = m;
             return std::vector<CView*>{m->getOkButton(), m->getCancelButton()};
         }},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        CView* dialog = nullptr;
        std::vector<CView*> parts;
        {
            // The inner block ends the lock before draw() is called, which takes the same lock for
            // its frames.
            CAutoLock lock(&CDataPool::s_critSec);
            parts = look.show(dialog);
        }
        ASSERT_NE(dialog, nullptr);
        draw();
        // Saved before the checks, so the picture exists when one of them fails and its path can
        // stand in the message.
        const std::string png = saveFrame(look.name);
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_FALSE(blank(dialog)) << png;
        for (CView* part : parts) EXPECT_FALSE(blank(part)) << png;
        // The lists are not cleared between the looks, so an entry noted for one dialog is
        // reported for those after it as well. The first trace that fails names the dialog it came
        // from.
        EXPECT_TRUE(CMissingAssets::pictures().empty()) << png;
        EXPECT_TRUE(CMissingAssets::texts().empty()) << png;
        // The dialog gives up its modal hold and is hidden, otherwise it would still be drawn in
        // the next look and could cover the buttons read there.
        dialog->setModal(false);
        dialog->setVisible(false);
    }
}

} // namespace
} // namespace tillora::test
