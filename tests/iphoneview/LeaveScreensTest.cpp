// The leave-message, find-friend and invitation screens on the shell toolkit,
// as the native frame opens them for the game's codes: the titles, the typing
// rule and the refusals of "提交" (nothing sent), the canned messages on the
// fake clock, the find rows, and the invitation list read from the demo's
// vCards through to a message in a real outbox folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"
#include "IPhoneView/AddFriendView.h"
#include "IPhoneView/ExitCodeSwitch.h"
#include "IPhoneView/FarmViewController.h"
#include "IPhoneView/InvistView.h"
#include "IPhoneView/LeaveMesView.h"
#include "IPhoneView/LeaveScreens.h"
#include "IPhoneView/NativeScreenFrame.h"
#include "IPhoneView/SMSView.h"
#include "IPhoneView/SettingsRules.h"
#include "Platform/services/OutboxSmsSender.h"
#include "Platform/services/VCardAddressBook.h"
#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKButton.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKBarButtonItem.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKNavigationItem.h"
#include "Platform/shellkit/SKTableView.h"
#include "Platform/shellkit/SKTableViewCell.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKTextView.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/support/ShellStack.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestLanguage.h"

using namespace GEngine;

namespace {

const SKRect kScreen{0, 0, 480, 320};

std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// The shell stack base supplies the clock, application, driver and navigation controller. This
// fixture adds a temporary save folder and registers the real screens, so the frame opens them by
// exit code.
class LeaveScreens : public ::testing::Test, protected tillora::test::ShellStack {
protected:
    // The folder is passed as a function that captures this fixture. The destructor unregisters
    // the screens in its body, before the folder member is destroyed.
    LeaveScreens() { installLeaveScreens([this] { return save.path(); }); }
    ~LeaveScreens() override { uninstallLeaveScreens(); }

    // The screen the frame opens for a code, settled in.
    template <class Screen>
    std::shared_ptr<Screen> open(int code) {
        std::shared_ptr<FarmViewController> controller =
            NativeScreenFrame::open(ExitCodeSwitch::choose(code, 10000, 1), *nav, kScreen);
        // A fatal assertion cannot be used in a function that returns a value. Failure is reported
        // here and null is returned, so the tests assert the result before they use it.
        EXPECT_NE(controller, nullptr);
        driver.frames(40);
        // The cast gives null when the code opened a screen of another class, so a non-null result
        // also proves the type.
        return controller ? std::dynamic_pointer_cast<Screen>(controller->farmView()) : nullptr;
    }
    // The alert shown now ("" without one), closed with its first button.
    std::string takeAlert() {
        SKAlertView* alert = app.window().visibleAlert();
        if (!alert) return std::string();
        // Copied before the dismissal, after which the alert may no longer exist.
        const std::string message = alert->message();
        alert->dismissWithClickedButtonIndex(0);
        driver.frames(2);
        return message;
    }
    bool waiting() { return app.interaction().blocked(); }

    tillora::test::TempDir save;
};

} // namespace

TEST_F(LeaveScreens, EachCodeOpensItsScreenWithItsTitle) {
    const struct {
        int code;
        e_leave_type type;
        const char* title;
    } rows[] = {
        {3, LEAVE_TYPE_MESSAGE, "留言(限制30个字)"},
        {4, LEAVE_TYPE_SHOUT, "喊喇叭(限制30个字)"},
        {5, LEAVE_TYPE_FEEDBACK, "反馈(限制30个字)"},
    };
    for (const auto& row : rows) {
        auto screen = open<LeaveMesView>(row.code);
        ASSERT_NE(screen, nullptr) << row.code;
        EXPECT_EQ(screen->leaveType(), row.type);
        EXPECT_EQ(screen->m_navigateItem()->title(), row.title);
        EXPECT_EQ(screen->m_navigateItem()->rightBarButtonItem()->title(), "提交");
        EXPECT_EQ(screen->textView().frame(), (SKRect{30, 55, 420, 65}));
        // The canned message stays clear of "换一条", whose right edge is the box's.
        SKView* next = driver.findText("换一条");
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->frame(), (SKRect{380, 125, 80, 30}));
        // The label has to end at or before x 380, where the button starts.
        EXPECT_LE(screen->randomLabel().frame().maxX(), next->frame().x);
        EXPECT_GT(screen->randomLabel().frame().height, 0);
        // Closes the screen so that the next code opens over the game alone.
        screen->cancelAction();
        driver.frames(40);
    }
    // These two are not closed, so the invitation list is pushed on top of the find screen.
    ASSERT_NE(open<AddFriendView>(6), nullptr);
    EXPECT_NE(driver.findText("好友帐号:"), nullptr);
    EXPECT_NE(driver.findText("好友昵称:"), nullptr);
    ASSERT_NE(open<InvistView>(9), nullptr);
    EXPECT_NE(driver.findText("好友邀请"), nullptr);
}

TEST_F(LeaveScreens, TypingStopsAtThirtyAndALongerPasteIsRefusedOnSubmit) {
    auto screen = open<LeaveMesView>(3);
    ASSERT_NE(screen, nullptr);
    // The tap gives the text view the focus, and that is what starts editing.
    ASSERT_TRUE(driver.tapView(&screen->textView())) << driver.error();
    ASSERT_TRUE(screen->editing());
    const std::string thirty = repeat("牧", 30);
    driver.type(thirty);
    // The 31st character is dropped by the typing rule.
    driver.type("场");
    EXPECT_EQ(screen->textView().text(), thirty) << "a full field takes nothing more";
    EXPECT_TRUE(driver.key("Backspace"));
    EXPECT_EQ(screen->textView().text(), repeat("牧", 29)) << "deleting always works";
    // The key counts as handled, but the line break it would insert is refused.
    EXPECT_TRUE(driver.key("Return"));
    EXPECT_EQ(screen->textView().text(), repeat("牧", 29)) << "no line break";

    // A paste into a shorter field passes the typing rule; "提交" refuses it.
    screen->textView().setText("");
    // The rule looks at the length before the change. The field is empty here, so all 31
    // characters get in and only the submit check stops them.
    driver.paste(repeat("牧", 31));
    EXPECT_EQ(screen->textView().text(), repeat("牧", 31));
    screen->sendAction();
    // Submitting ends editing even when the text is then refused.
    EXPECT_FALSE(screen->editing());
    // The wait view is made on the first start, so null means that no sending has begun since the
    // screen opened.
    EXPECT_EQ(screen->activeView(), nullptr) << "nothing sent";
    EXPECT_EQ(takeAlert(), "提交的内容长度请不要超过30个字符！");
    EXPECT_EQ(screen->textView().text(), repeat("牧", 31)) << "the text stays";
}

TEST_F(LeaveScreens, SubmitRefusesEmptyTextAndAQuoteWhateverItsLength) {
    auto screen = open<LeaveMesView>(4);
    ASSERT_NE(screen, nullptr);
    // The last row has 29 characters and a quote, exactly thirty. It is within the length limit
    // and is refused for the quote alone.
    const struct {
        std::string text;
        std::string refusal;
    } rows[] = {
        {"", "留言不能为空！"},
        {"\"", SettingsRules::kTextQuote},
        {"说\"好\"", SettingsRules::kTextQuote},
        {repeat("好", 29) + "\"", SettingsRules::kTextQuote},
    };
    for (const auto& row : rows) {
        screen->textView().setText(row.text);
        ASSERT_TRUE(driver.tapText("提交")) << driver.error();
        EXPECT_EQ(screen->activeView(), nullptr) << row.text;
        // Reading the alert also closes it, which leaves the submit button free for the next row.
        EXPECT_EQ(takeAlert(), row.refusal) << row.text;
    }
    // The rows compare against the constant, so its wording is pinned here once.
    EXPECT_EQ(std::string(SettingsRules::kTextQuote), "提交的内容长度请不要包含引号");
}

TEST_F(LeaveScreens, TheCannedMessageChangesOnlyWithTheSecond) {
    auto screen = open<LeaveMesView>(3);
    ASSERT_NE(screen, nullptr);
    const auto& canned = LeaveMessageRules::cannedMessages();
    // Reads the clock when called, so it has to be called in the same second as the tap it is
    // compared with. The fraction is cut off: 4.05 and 4.90 both give the seed 4.
    const auto expected = [&] {
        return canned[LeaveMessageRules::cannedIndex(canned.size(), static_cast<int64_t>(std::floor(clock.now())))];
    };
    // Into the next second with room for two taps before the one after.
    clock.advance(std::ceil(clock.now()) + 0.05 - clock.now());
    // From 3.30 the advance above is 4 + 0.05 - 3.30 = 0.75, which lands on 4.05. Nearly a whole
    // second is left for both taps.
    ASSERT_TRUE(driver.tapText("换一条")) << driver.error();
    const std::string first = screen->randomLabel().text();
    EXPECT_EQ(first, expected());
    ASSERT_TRUE(driver.tapText("换一条")) << driver.error();
    EXPECT_EQ(screen->randomLabel().text(), first) << "twice within a second";

    // Each later second picks by its own seed.
    for (int second = 0; second < 6; ++second) {
        clock.advance(1);
        ASSERT_TRUE(driver.tapText("换一条")) << driver.error();
        // Compared with the rule's own pick and not with the previous text, since two neighbouring
        // seconds may pick the same message.
        EXPECT_EQ(screen->randomLabel().text(), expected());
    }
}

TEST_F(LeaveScreens, TappingTheCannedTextWhileEditingOnlyEndsEditing) {
    auto screen = open<LeaveMesView>(3);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(driver.tapView(&screen->textView())) << driver.error();
    ASSERT_TRUE(screen->editing());
    // While editing, a tap outside the text view is used up by ending the edit, so the canned text
    // is not copied yet.
    ASSERT_TRUE(driver.tapView(&screen->randomLabel())) << driver.error();
    EXPECT_FALSE(screen->editing());
    EXPECT_EQ(app.window().focused(), nullptr);
    EXPECT_EQ(screen->textView().text(), "");
    // The same tap without editing copies the canned message into the text view.
    ASSERT_TRUE(driver.tapView(&screen->randomLabel())) << driver.error();
    EXPECT_EQ(screen->textView().text(), screen->randomLabel().text());
    // Without this, two empty texts would pass the comparison above.
    EXPECT_FALSE(screen->randomLabel().text().empty());
}

TEST_F(LeaveScreens, AnEmptyNicknameIsRefusedThoughTheAccountFieldHasText) {
    auto screen = open<AddFriendView>(6);
    ASSERT_NE(screen, nullptr);
    // Fills the account field only, and the nickname stays empty.
    ASSERT_TRUE(driver.tapView(&screen->nameField())) << driver.error();
    driver.type("bob");
    // This button searches by nickname. It has to check its own field and must not accept the text
    // in the other one.
    ASSERT_TRUE(driver.tapTag(110)) << driver.error();
    EXPECT_EQ(screen->activeView(), nullptr) << "nothing sent";
    EXPECT_EQ(takeAlert(), "查找内容不能为空！");
    // A refusal leaves what was typed in place.
    EXPECT_EQ(screen->nameField().text(), "bob");

    // And the other way round.
    screen->nameField().setText("");
    screen->nickField().setText("阿花");
    // The search by account now finds its field empty, although a nickname is set.
    ASSERT_TRUE(driver.tapTag(LeaveMessageRules::kFindByNameTag)) << driver.error();
    EXPECT_EQ(screen->activeView(), nullptr);
    EXPECT_EQ(takeAlert(), "查找内容不能为空！");
}

namespace {

// The invitation list over the demo's own address book, with a text table whose
// invitation has two placeholders and the login name of the player.
class Invitations : public LeaveScreens {
protected:
    Invitations() {
        // Works on a copy in the save folder, so the demo's contacts are not touched. Without
        // options this copies the folder's files but not its subfolders. It has to happen before a
        // screen reads the book.
        std::filesystem::copy(TILLORA_DEMO_CONTACTS, save.file("contacts"));
        // The login info belongs to a pool shared by the whole process, so it is changed under the
        // pool's lock.
        GEngine::CAutoLock lock(&CDataPool::s_critSec);
        CDataPool::getInsance()->getLoginInfo().strAccount = "alice";
    }
    ~Invitations() override {
        GEngine::CAutoLock lock(&CDataPool::s_critSec);
        // Clears the name so that later tests do not find a player logged in.
        CDataPool::getInsance()->getLoginInfo().strAccount.clear();
    }
    // Joins name and number, so one comparison checks the order and the contents of the list
    // together.
    std::vector<std::string> rows(InvistView& list) {
        std::vector<std::string> out;
        for (const MobileNum& r : list.records()) out.push_back(r.name + " " + r.num);
        return out;
    }
    std::vector<std::string> outbox() {
        std::vector<std::string> files;
        const std::string dir = save.file("sms_outbox");
        // A folder that does not exist counts as empty, which lets the tests ask before anything
        // was sent.
        if (!std::filesystem::exists(dir)) return files;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            files.push_back(tillora::test::readFile(entry.path().string()));
        return files;
    }

    // The test table shows a text as its number in brackets, with its arguments' placeholders
    // after a colon. 55003 becomes "[55003:%s%s]", then "[55003:alice%s]" once the name is filled
    // in, and 55002 with nothing to fill is "[55002]".
    tillora::test::TestLanguage language{{{55003, "%s%s"}, {55002, ""}}};
};

} // namespace

TEST_F(Invitations, TheListIsSortedByInitialThenBytesAndARowOpensTheMessage) {
    auto list = open<InvistView>(9);
    ASSERT_NE(list, nullptr);
    // b, l (李 li before 略 lve by their bytes; the two mobiles of one contact in
    // the book's order), w, z; the home-only contact is not listed.
    EXPECT_EQ(rows(*list), (std::vector<std::string>{"bob 13700002222", "李 雷 13511112222", "李 雷 13533334444",
                                                     "略 晓 13600003333", "王 小明 13812345678",
                                                     "Zhou Zoe 13900001111"}));
    // Section 0, row 4: the fifth record, counted from zero.
    SKTableViewCell* cell = list->table().cellForRowAtIndexPath({0, 4});
    ASSERT_NE(cell, nullptr);
    auto* name = dynamic_cast<SKLabel*>(cell->viewWithTag(1));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "王 小明");
    EXPECT_EQ(name->frame(), (SKRect{10, 2, 180, 32}));
    ASSERT_TRUE(driver.tapText("13812345678")) << driver.error();
    driver.frames(40);
    // The message is a subview laid over the list and not a pushed controller, so it is looked for
    // as the last subview.
    auto* message = dynamic_cast<SMSView*>(list->subviews().back().get());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->phone(), "13812345678");
    EXPECT_EQ(message->m_navigateItem()->title(), "短信邀请");
    // Only the first placeholder takes the login name.
    EXPECT_EQ(message->textView().text(), "[55003:alice%s]");
    EXPECT_NE(driver.findText("[55002]"), nullptr);
    EXPECT_EQ(message->textView().frame(), (SKRect{15, 54, 450, 60}));

    // Its back uncovers the list, which stays; the game is not resumed.
    ASSERT_TRUE(driver.tapText("返回")) << driver.error();
    // Hidden straight after the tap, before further frames run.
    EXPECT_TRUE(message->hidden());
    driver.frames(40);
    // The pointer is only compared here, not followed, because the message view may be gone by
    // now.
    EXPECT_NE(dynamic_cast<SMSView*>(list->subviews().back().get()), message);
    // Back closed the message alone, and the list's controller is still on top.
    EXPECT_EQ(nav->topViewController(), list->controller());
}

TEST_F(Invitations, EmptyTextIsRefusedAndASentMessageLandsInTheOutbox) {
    auto list = open<InvistView>(9);
    ASSERT_NE(list, nullptr);
    std::shared_ptr<SMSView> message = list->openMessage(4);
    ASSERT_NE(message, nullptr);
    driver.frames(40);
    // The list has six rows, 0 to 5, so 6 is the first index past the end.
    EXPECT_EQ(list->openMessage(6), nullptr) << "no such row";

    // Kept because the field is emptied next and the same invitation is sent afterwards.
    const std::string invitation = message->textView().text();
    message->textView().setText("");
    ASSERT_TRUE(driver.tapText("提交")) << driver.error();
    EXPECT_EQ(takeAlert(), "邀请内容不能为空");
    // A refused text must not leave even an empty file behind.
    EXPECT_TRUE(outbox().empty());

    message->textView().setText(invitation);
    ASSERT_TRUE(driver.tapText("提交")) << driver.error();
    EXPECT_TRUE(waiting()) << "短信发送中...";
    EXPECT_TRUE(outbox().empty()) << "sent a quarter second later";
    // Twenty frames outlast the quarter of a second by which sending is delayed.
    driver.frames(20);
    EXPECT_FALSE(waiting());
    const std::vector<std::string> files = outbox();
    ASSERT_EQ(files.size(), 1u);
    // A search from the back limited to position 0 succeeds only when the file starts with this
    // header.
    EXPECT_EQ(files[0].rfind("To: 13812345678\n", 0), 0u) << files[0];
    // A blank line separates the headers from the text, and the second placeholder is sent just as
    // it was shown.
    EXPECT_NE(files[0].find("\n\n[55003:alice%s]"), std::string::npos) << files[0];
    SKAlertView* alert = app.window().visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "发送短信成功");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "返回");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "取消");
    ASSERT_TRUE(driver.tapText("返回")) << driver.error();
    // The test holds its own reference to the message, so it can still be asked after closing.
    EXPECT_TRUE(message->hidden()) << "back to the list";
    EXPECT_EQ(nav->topViewController(), list->controller());
}

TEST_F(Invitations, AnOutboxThatCannotBeWrittenMeansNotSentAndTheTextStays) {
    // The outbox setting names a folder under a plain file.
    save.write("blocked", "a file");
    // A folder cannot be created beneath a plain file, so the write fails without any need to
    // change permissions.
    auto sender = std::make_shared<OutboxSmsSender>(save.file("blocked/out"));
    VCardAddressBook book(save.file("contacts"));
    // Built by hand instead of through an exit code, so that it gets this sender and a fixed
    // invitation text.
    auto list = std::make_shared<InvistView>(kScreen, book, sender, "来玩", "");
    NativeScreenFrame::push(list, *nav);
    driver.frames(40);
    std::shared_ptr<SMSView> message = list->openMessage(0);
    ASSERT_NE(message, nullptr);
    driver.frames(40);
    ASSERT_TRUE(driver.tapText("提交")) << driver.error();
    // The failure is reported after the same delay as a success, so the frames have to run before
    // the alert is read.
    driver.frames(20);
    EXPECT_EQ(takeAlert(), "发送短信失败");
    EXPECT_FALSE(waiting());
    // After a failure the text and the message view both stay, so the player can submit again.
    EXPECT_EQ(message->textView().text(), "来玩");
    EXPECT_FALSE(message->hidden());
}
