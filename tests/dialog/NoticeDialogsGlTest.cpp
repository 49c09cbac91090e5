// The energy dialog and the small notices on headless Mesa through real taps,
// against the local game server: the energy switch as a check box with the
// main screen's icon and the breeding screen's button; the VIP state and its
// link to the shop; the advert with or without its link, and which advert its
// close discards; the leave-game dialog's return codes; the payment switch from
// the welcome flow, with the server's answer and a refusal.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "FzClient/CGetRanchInfoDelegate.h"
#include "FzClient/ExitCode.h"
#include "FzClient/MainScreenDialogs.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/AdvertizeData.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/dialog/CAdvertizeDialog.h"
#include "FzClient/dialog/CUseEnergyDialog.h"
#include "FzClient/dialog/CVipDialog.h"
#include "FzClient/dialog/MMPaymentSettingDialog.h"
#include "FzClient/dialog/NdBackDialog.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "tests/support/BarScreensRecorder.h"
#include "tests/support/ScreenTestEnv.h"
#include "tools/devserver/lib/Envelope.h"

using namespace GEngine;

namespace tillora::test {
namespace {

using E = CUseEnergyDialog;
// The message number of the payment request. The tests use it both to script the server's answer
// and to pick out what the client sent.
constexpr int kOpenPayment = 1011;

// The tests expect a text as its id in brackets, with the arguments after a colon where the format
// takes them: 53249 holds %d, so the value 3 is expected as [53249:3]. A dialog can therefore be
// checked for the text it chose and the number it filled in, without real wording.
TestLanguage::Texts texts() {
    return {{53413, ""}, {53408, ""}, {53409, ""}, {53414, ""}, {53391, ""}, {53248, ""}, {53249, "%d"},
            {53250, ""}, {53251, ""}, {53324, ""}, {51054, ""}, {53127, ""}, {53418, ""}};
}

// The player's ranch, the world keeping the pay channel's state 1.
const char kPayChannelScenario[] =
    "<Scenario><Ranch uid=\"20001\"><LScene stt=\"1\"><uLevel>5</uLevel><strNick>me</strNick></LScene></Ranch>"
    "<World><PayChannel open=\"1\"/></World></Scenario>";

class NoticeDialogsGl : public ScreenTestEnv {
protected:
    // The setup is filled while the fixture is constructed, before SetUp runs, so a derived
    // fixture can add its own part in its constructor, as the payment fixture does with its
    // scenario.
    NoticeDialogsGl() {
        setup.texts = texts();
        // Gives the 17 pictures different plain colours. The sum keeps a low byte of 0, which the
        // OR then fills: the first picture gets 0x374553FF, the second 0x3E4A56FF. Seventeen steps
        // bring the top byte to 0xA7, so nothing overflows.
        uint32_t colour = 0x30405000;
        for (int id : {8088, 8124, 8125, 8085, 8135, 8160, 8161, 8208, 8209, 2100074, 2100088, 2100089, 2100093,
                       2100094, 2100095, 2100097, 2100098})
            setup.pictures[id] = (colour += 0x07050300) | 0xFF;
    }
    void SetUp() override {
        ScreenTestEnv::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure is
        // asked for here before the environment is used.
        if (HasFatalFailure()) return;
        locked([&] {
            setMainScreenDialogs(&m_dialogs);
            return true;
        });
        // The return code is static and outlives a test. It is cleared before and after, so that a
        // code set by one test is not read by the next.
        ExitCode::s_RetCode = 0;
    }
    // Undoes SetUp in reverse: the pointer to the fixture's member is withdrawn while the
    // environment still stands, because the member itself is destroyed after TearDown.
    void TearDown() override {
        locked([&] {
            setMainScreenDialogs(nullptr);
            return true;
        });
        ExitCode::s_RetCode = 0;
        ScreenTestEnv::TearDown();
    }
    // Serves both ways of testing: after a tap it gives the dialog that the tap opened, and before
    // one it gives a dialog that the test then shows itself. As it makes the dialog when there is
    // none, it cannot tell whether a screen had made it.
    template <class T>
    T* dialog(int viewId) {
        return locked([&] { return NavigateAction::obtain<T>(viewId); });
    }
    // A null view counts as not visible, so the tests can pass a pointer on without asking first.
    bool visible(CView* view) { return locked([&] { return view && view->isVisible(); }); }
    std::string text(CTextView* view) { return locked([&] { return view->getText(); }); }
    int texture(CView* view) { return locked([&] { return view->getTextureIdOrNone(); }); }
    // Writes the amount and the switch separately and past the dialog's own check, which makes
    // states possible that a tap would refuse, such as 999 energy with the switch on.
    void setEnergy(uint32_t energy, bool on) {
        locked([&] {
            dataPool()->m_myUserInfo.uEnergy = energy;
            dataPool()->m_energyPool.setEnergyState(on);
            return true;
        });
    }
    // Reads the switch in the data pool and not the box in the dialog; the two can differ when
    // there is too little energy.
    bool switchOn() { return locked([&] { return dataPool()->m_energyPool.getEnergyState(); }); }
    // A stand-in breeding screen under the content view, as the energy dialog
    // finds the real one.
    StandInBreedFrame* breedScreen() {
        return locked([&] {
            auto* frame = new StandInBreedFrame();
            uiManager()->addContentView(frame);
            return frame;
        });
    }
    // Title and text are derived from the id, so a test can tell from the wording which advert is
    // shown. An advert with an empty address is shown without its link button.
    void addAdvert(uint32_t id, const std::string& url) {
        locked([&] {
            auto advert = std::make_unique<tag_base_advertize>();
            advert->ID = id;
            advert->Title = "title " + std::to_string(id);
            advert->Context = "text " + std::to_string(id);
            advert->Url = url;
            return dataPool()->m_advertizeData.addNewAdvertizeInfo(std::move(advert)) != nullptr;
        });
    }
    // The ids in list order, read under one lock so that the size and the entries belong to the
    // same state. The order matters because the first advert is the one shown.
    std::vector<uint32_t> adverts() {
        return locked([&] {
            std::vector<uint32_t> ids;
            for (int i = 0; i < dataPool()->m_advertizeData.getInfoSize(); ++i)
                ids.push_back(dataPool()->m_advertizeData.valueAdvertizeInfoByIndex(i)->ID);
            return ids;
        });
    }

    // The main screen reaches its dialogs through a pointer to this member, set in SetUp and
    // withdrawn in TearDown.
    MainScreenDialogs m_dialogs;
};

// ---- the energy dialog ----------------------------------------------------------------

TEST_F(NoticeDialogsGl, WithAThousandEnergyTheBoxTurnsTheSwitchAndBothPictures) {
    // 1000 is just enough to change the switch; the next test shows that 999 is not.
    setEnergy(1000, false);
    CMainFrame* main = open<CMainFrame>(NavigateAction::VIEW_ID_MAIN);
    ASSERT_NE(main, nullptr);
    frames(2);
    ASSERT_TRUE(tap(CMainFrame::ID_ENERGY));
    E* energy = dialog<E>(NavigateAction::VIEW_ID_USE_ENERGY);
    ASSERT_TRUE(visible(energy)) << "the energy icon opens it";
    EXPECT_EQ(locked([&] { return energy->getOpener(); }), E::OPENER_MAIN);
    EXPECT_EQ(text(energy->getStateText()), "[53409]");
    EXPECT_EQ(texture(energy->getCheckBox()), E::TEX_UNTICKED);
    // The breeding screen is added after the dialog has opened, and its button still follows the
    // tap. The dialog therefore has to look the screen up when it toggles, not when it is shown.
    StandInBreedFrame* breed = breedScreen();

    ASSERT_TRUE(tapView(locked([&] { return energy->getCheckBox(); })));
    EXPECT_TRUE(switchOn());
    EXPECT_EQ(texture(energy->getCheckBox()), E::TEX_TICKED);
    EXPECT_EQ(text(energy->getStateText()), "[53408]");
    EXPECT_EQ(texture(locked([&] { return main->getEnergyBtn(); })), E::TEX_MAIN_ON);
    EXPECT_EQ(texture(breed->energy), E::TEX_BREED_ON);
    EXPECT_EQ(breed->oddsDrawn, 0) << "opened from the main screen: the odds stay";
    EXPECT_TRUE(visible(energy)) << "toggling does not close it";

    // The label toggles like the box.
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(energy->getBoxLabel()); })));
    // The second tap goes the other way, so the switch, the box, the state text and both buttons
    // must all return to their off look.
    EXPECT_FALSE(switchOn());
    EXPECT_EQ(texture(energy->getCheckBox()), E::TEX_UNTICKED);
    EXPECT_EQ(text(energy->getStateText()), "[53409]");
    EXPECT_EQ(texture(locked([&] { return main->getEnergyBtn(); })), E::TEX_MAIN_OFF);
    EXPECT_EQ(texture(breed->energy), E::TEX_BREED_OFF);

    ASSERT_TRUE(tapView(locked([&] { return energy->getCloseButton(); })));
    EXPECT_FALSE(visible(energy));
}

// At 999 with the switch on (turned on earlier) the box flips but the switch and
// the texts stay: too little energy to change it.
TEST_F(NoticeDialogsGl, At999TheBoxFlipsButTheSwitchStays) {
    setEnergy(999, true);
    E* energy = dialog<E>(NavigateAction::VIEW_ID_USE_ENERGY);
    locked([&] {
        // No main screen is open here. The test shows the dialog itself and names the opener,
        // which decides whether a toggle redraws the breeding odds.
        energy->showDialog(E::OPENER_MAIN);
        return true;
    });
    frames(1);
    EXPECT_EQ(text(energy->getStateText()), "[53408]");
    // Showing the dialog takes the tick from the switch, which is on although 999 is too little to
    // turn it on now.
    EXPECT_TRUE(locked([&] { return energy->isTicked(); }));
    ASSERT_TRUE(tapView(locked([&] { return energy->getCheckBox(); })));
    EXPECT_FALSE(locked([&] { return energy->isTicked(); }));
    EXPECT_EQ(texture(energy->getCheckBox()), E::TEX_UNTICKED);
    // From here the box and the switch disagree: the box is unticked, the switch is still on, and
    // the state text follows the switch.
    EXPECT_TRUE(switchOn());
    EXPECT_EQ(text(energy->getStateText()), "[53408]");
}

TEST_F(NoticeDialogsGl, OpenedFromTheBreedingScreenTheOddsAreDrawnAgain) {
    setEnergy(1500, false);
    StandInBreedFrame* breed = breedScreen();
    E* energy = dialog<E>(NavigateAction::VIEW_ID_USE_ENERGY);
    locked([&] {
        energy->showDialog(E::OPENER_BREED);
        return true;
    });
    frames(1);
    ASSERT_TRUE(tapView(locked([&] { return energy->getCheckBox(); })));
    EXPECT_TRUE(switchOn());
    // With the breeding screen as opener a toggle redraws the odds once. The tap below turns the
    // switch off and brings the count to 2, so both directions redraw.
    EXPECT_EQ(breed->oddsDrawn, 1);
    EXPECT_EQ(texture(breed->energy), E::TEX_BREED_ON);
    ASSERT_TRUE(tapView(locked([&] { return energy->getCheckBox(); })));
    EXPECT_EQ(breed->oddsDrawn, 2);
}

// ---- the VIP dialog -----------------------------------------------------------------------

TEST_F(NoticeDialogsGl, TheVipLineShowsTheVipValueOrSaysThereIsNone) {
    CVipDialog* vip = dialog<CVipDialog>(NavigateAction::VIEW_ID_VIP);
    // The same dialog is shown twice without a close between, so the line must be filled again at
    // each showing: value 0 picks text 53250, value 3 picks 53249 with the number in it.
    for (const auto& [value, line] : std::vector<std::pair<uint32_t, std::string>>{{0, "[53250]"}, {3, "[53249:3]"}}) {
        locked([&] {
            dataPool()->m_myUserInfo.uVip = value;
            vip->showDialog();
            return true;
        });
        EXPECT_TRUE(visible(vip));
        EXPECT_EQ(text(vip->getVipLine()), line);
        EXPECT_EQ(text(vip->getBuyLink()), "[53251]");
    }
    ASSERT_TRUE(tapView(locked([&] { return vip->getCloseButton(); })));
    EXPECT_FALSE(visible(vip));
}

TEST_F(NoticeDialogsGl, TheVipLinkClosesAndAsksForTheShopsTab) {
    CVipDialog* vip = dialog<CVipDialog>(NavigateAction::VIEW_ID_VIP);
    locked([&] {
        vip->showDialog();
        return true;
    });
    frames(1);
    ASSERT_TRUE(tapView(locked([&] { return static_cast<CView*>(vip->getBuyLink()); })));
    EXPECT_FALSE(visible(vip));
    // The number counts the server's answers since the test began. Nothing was asked before the
    // tap, so the shop's list is the first.
    ASSERT_TRUE(answered(1));
    const auto lists = queries(1088);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_TRUE(lists[0].has("SttMkt")) << "the shop's list, to open at the VIP item";
}

// ---- the advert dialog -------------------------------------------------------------------

TEST_F(NoticeDialogsGl, TheMainScreenShowsTheFirstAdvertItsLinkLeavesItOpen) {
    addAdvert(7, "http://127.0.0.1/news/7");
    addAdvert(8, "");
    ASSERT_NE(open<CMainFrame>(NavigateAction::VIEW_ID_MAIN), nullptr);
    frames(2);
    CAdvertizeDialog* advert = dialog<CAdvertizeDialog>(NavigateAction::VIEW_ID_ADVERTIZE);
    ASSERT_TRUE(visible(advert)) << "adverts held: the main screen shows the first";
    EXPECT_EQ(text(advert->getTitle()), "title 7");
    EXPECT_EQ(text(advert->getText()), "text 7");
    EXPECT_TRUE(visible(advert->getLinkButton()));
    // The panel's rectangle is kept for the end of the test, where the close button of the second
    // advert is measured against it.
    const Rect box = locked([&] { return advert->getAbsoluteRect(); });
    const Rect close = locked([&] { return advert->getCloseButton()->getAbsoluteRect(); });
    EXPECT_EQ(close.x2, box.x2 - CAdvertizeDialog::kButtonSide) << "beside the link, at the right";

    ASSERT_TRUE(tapView(locked([&] { return advert->getLinkButton(); })));
    // The link hands its request out through the return code and leaves the dialog open, so the
    // advert is still there to be closed below.
    EXPECT_EQ(ExitCode::s_RetCode.load(), CAdvertizeDialog::kPromotionCode);
    EXPECT_TRUE(visible(advert));
    ExitCode::s_RetCode = 0;

    ASSERT_TRUE(tapView(locked([&] { return advert->getCloseButton(); })));
    EXPECT_FALSE(visible(advert));
    EXPECT_EQ(adverts(), std::vector<uint32_t>{8}) << "the advert shown went";

    // The next one has no address: only the close button, in the middle.
    locked([&] {
        // Advert 7 went with the close, which makes 8 the first in the list and so the one shown
        // now.
        m_dialogs.showAdvertDialog();
        return true;
    });
    frames(2);
    EXPECT_EQ(text(advert->getTitle()), "title 8");
    EXPECT_FALSE(visible(advert->getLinkButton()));
    const Rect alone = locked([&] { return advert->getCloseButton()->getAbsoluteRect(); });
    EXPECT_EQ(alone.x1 - box.x1, box.x2 - alone.x2) << "centred";
}

// A reply that replaced the list while the advert showed: the close discards the
// advert shown, not the one now first.
TEST_F(NoticeDialogsGl, CloseDiscardsTheAdvertShownNotTheNewFirst) {
    addAdvert(7, "");
    CAdvertizeDialog* advert = dialog<CAdvertizeDialog>(NavigateAction::VIEW_ID_ADVERTIZE);
    locked([&] {
        // Showing and erasing happen under one lock, and advert 9 comes in afterwards. The dialog
        // shows 7 while the list holds 9 alone, so a close that took the first entry would leave
        // the list empty.
        advert->showDialog();
        dataPool()->m_advertizeData.eraseInfoById(7);
        return true;
    });
    addAdvert(9, "");
    frames(1);
    ASSERT_TRUE(tapView(locked([&] { return advert->getCloseButton(); })));
    EXPECT_EQ(adverts(), std::vector<uint32_t>{9}) << "advert 9 was never shown";
}

// ---- leaving on the store platform -------------------------------------------------------------

TEST_F(NoticeDialogsGl, TheLeaveDialogsButtonsSetTheReturnCodes) {
    NdBackDialog* back = dialog<NdBackDialog>(NavigateAction::VIEW_ID_ND_BACK);
    const struct {
        const char* button;
        // The row holds the getter and not the button, so that the button is fetched under the
        // lock in the loop, after the dialog has been shown.
        CButton* (NdBackDialog::*get)() const;
        int code;
    } rows[] = {
        {"switch account", &NdBackDialog::getSwitchButton, 20},
        {"back to login", &NdBackDialog::getLoginButton, 1},
        {"stay", &NdBackDialog::getStayButton, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        // Cleared for each row, since the button before has just set its own code. For the stay
        // button the expected 0 means that the tap left no other code behind.
        ExitCode::s_RetCode = 0;
        locked([&] {
            back->showDialg();
            return true;
        });
        frames(1);
        ASSERT_TRUE(visible(back));
        ASSERT_TRUE(tapView(locked([&] { return (back->*r.get)(); })));
        EXPECT_FALSE(visible(back));
        EXPECT_EQ(ExitCode::s_RetCode.load(), r.code);
    }
}

} // namespace

// ---- the payment switch --------------------------------------------------------------------

class PaymentSwitchGl : public NoticeDialogsGl {
protected:
    PaymentSwitchGl() { setup.scenario = kPayChannelScenario; }
    // The welcome flow after login on the payment channel with state 1.
    MMPaymentSettingDialog* welcome() {
        // The channel and its state must be in the pool before the delegate runs, because they
        // decide whether the payment dialog opens. The finish call is made directly in place of a
        // ranch reply, so the payment request is the first message the tests wait for.
        locked([&] {
            dataPool()->m_nChannel = CGetRanchInfoDelegate::kPaymentChannel;
            dataPool()->m_nPayChannelOpen = CGetRanchInfoDelegate::kPayChannelOpen;
            // The login gift was taken: its modal panel would cover the switch.
            dataPool()->m_bLoginGift = false;
            CGetRanchInfoDelegate delegate(false);
            delegate.toWelcomeFrame();
            delegate.didRecevieFinish(RANCH_UPDATE_FULL, WHOSE_OWN_RANCH);
            return true;
        });
        frames(1);
        return dialog<MMPaymentSettingDialog>(NavigateAction::VIEW_ID_MM_PAYMENT);
    }
    int payState() { return locked([&] { return dataPool()->m_nPayChannelOpen; }); }
    // Frames until pred holds (replies are handled on a worker).
    template <class Pred>
    bool until(Pred pred) {
        return framesUntil(pred);
    }
    // Any later request: the own ranch's user section.
    void anotherRequest() {
        // No delegate is set on this request, so a pay state in the reply has to reach the pool
        // through the reply's own handling.
        locked([&] {
            (new RanchInfoRequest(kPlayer, RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH))->startRequest(1u);
            return true;
        });
    }
};

TEST_F(PaymentSwitchGl, OkSwitchesAtOnceAndTheServersAnswerKeepsIt) {
    MMPaymentSettingDialog* pay = welcome();
    ASSERT_TRUE(visible(pay));
    ASSERT_TRUE(tapView(locked([&] { return pay->getOkButton(); })));
    EXPECT_FALSE(visible(pay));
    EXPECT_EQ(payState(), MMPaymentSettingDialog::kPaymentOn) << "before the server answered";
    // The state was switched by the tap itself, from 1 to 2. Waiting for the answer now lets the
    // next checks show that the request went out once and named no ranch.
    ASSERT_TRUE(server().server().waitForAnswers(1));
    const auto sent = queries(kOpenPayment);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].has("FarmID")) << "the own ranch";
    // The answer carries the state it set; a later reply without one keeps it.
    anotherRequest();
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(payState(), 2);
}

// A refusal leaves the state switched (nothing awaits the answer), until a later
// reply carries the server's own state.
TEST_F(PaymentSwitchGl, ARefusalLeavesTheStateUntilAReplyTellsTheServersOwn) {
    // Both answers are scripted before the first tap, so they are in place whenever the requests
    // arrive. The second one carries the pay channel and nothing else.
    server().server().script(kOpenPayment, devserver::Envelope(kOpenPayment, 90001).dscp("支付开通失败").reply());
    server().server().script(1088, devserver::Envelope(1088).root("<PayChannel><Open>1</Open></PayChannel>").reply());
    MMPaymentSettingDialog* pay = welcome();
    ASSERT_TRUE(tapView(locked([&] { return pay->getOkButton(); })));
    // This says only that the server has answered. The client handles the reply on a worker, so
    // the toast is awaited separately before the state is read.
    ASSERT_TRUE(server().server().waitForAnswers(1));
    ASSERT_TRUE(until([&] { return world().toasts().size() == 1; })) << "the refusal was handled";
    EXPECT_EQ(payState(), 2);
    anotherRequest();
    ASSERT_TRUE(answered(2));
    EXPECT_TRUE(until([&] { return payState() == 1; }));
}

TEST_F(PaymentSwitchGl, OffThePaymentChannelTheWelcomeShowsNothingAndCancelCloses) {
    locked([&] {
        dataPool()->m_nChannel = CDataPool::kDefaultChannel;
        dataPool()->m_nPayChannelOpen = 1;
        dataPool()->m_bLoginGift = false;
        CGetRanchInfoDelegate delegate(false);
        delegate.toWelcomeFrame();
        delegate.didRecevieFinish(RANCH_UPDATE_FULL, WHOSE_OWN_RANCH);
        return true;
    });
    frames(1);
    // Looks the view up without making it, which the dialog helper would do. It must come before
    // welcome(), which sets the payment channel and runs the same flow again, this time with the
    // dialog.
    EXPECT_EQ(find(NavigateAction::VIEW_ID_MM_PAYMENT), nullptr) << "not even made";
    MMPaymentSettingDialog* pay = welcome();
    ASSERT_TRUE(tapView(locked([&] { return pay->getCancelButton(); })));
    EXPECT_FALSE(visible(pay));
    // Two frames pass after the cancel, then the list of payment requests must still be empty and
    // the state still 1.
    frames(2);
    EXPECT_TRUE(queries(kOpenPayment).empty());
    EXPECT_EQ(payState(), 1);
}

} // namespace tillora::test
