// The personal settings screens against the local game server: the menu of
// each platform type and where its rows lead (the store platform's account
// centre through the platform data centre), the editors' refusals and what
// they send (nickname, signature, password in the order of its checks, the
// detail settings from a fetched profile), the typed and the login passwords
// wiped, and the way back from an editor to the menu and from the menu to the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AccessPlat/NDDataCenter.h"
#include "FzClient/data/TextCodec.h"
#include "IPhoneView/DetailView.h"
#include "IPhoneView/FarmViewController.h"
#include "IPhoneView/NativeScreenFrame.h"
#include "IPhoneView/NickNameDetailView.h"
#include "IPhoneView/NickNameView.h"
#include "IPhoneView/PassModifyView.h"
#include "IPhoneView/SettingsScreens.h"
#include "IPhoneView/SigModifyView.h"
#include "IPhoneView/WaitView.h"
#include "Platform/services/FakePlatformKit.h"
#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKNavigationItem.h"
#include "Platform/shellkit/SKSegmentedControl.h"
#include "Platform/shellkit/SKSwitch.h"
#include "Platform/shellkit/SKTableView.h"
#include "Platform/shellkit/SKTableViewCell.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/support/InputNetFixture.h"

using namespace GEngine;
using httptest::Recorder;

namespace {

// Nickname, signature and detail settings all go out under this one act, and only the keys in the
// request tell them apart. The password change has an act of its own.
constexpr int kSetting = 3001;
constexpr int kMyPassword = 3004;
constexpr uint32_t kAlice = 20005;

class SettingsScreensNet : public tillora::test::InputNetFixture {
protected:
    SettingsScreensNet() {
        // The tests rely on these values: the editors start from Nick and Sig1, Sex 0 shows as
        // "帅哥", FrdSet 2 is a switch that is on and MchSet 1 one that is off. The second user's
        // nickname is there to be refused as taken.
        acts.addUser("alice", "ranch1", kAlice);
        acts.addUser("bob", "pb", 20006);
        acts.setProfile(kAlice, "Nick", "阿花");
        acts.setProfile(kAlice, "Sig1", "早起放牧");
        acts.setProfile(kAlice, "Sex", "0");
        acts.setProfile(kAlice, "FrdSet", "2");
        acts.setProfile(kAlice, "MchSet", "1");
        acts.setProfile(kAlice, "Tel", "13800000000");
        acts.setProfile(20006, "Nick", "阿牛哥");
        nav = std::make_shared<SKNavigationController>(std::make_shared<SKViewController>());
        app.window().setRootViewController(nav);
        toGameToken = app.notifications().addObserver(FarmView::kToGameNotification,
                                                      [this](const SKNotification&) { ++toGame; });
    }
    ~SettingsScreensNet() override {
        // Both the installed services and the observer hold lambdas that capture this fixture, so
        // they are removed while its members still exist.
        SettingsScreens::uninstall();
        app.notifications().removeObserver(toGameToken);
    }
    void SetUp() override {
        InputNetFixture::SetUp();
        Recorder login;
        ASSERT_TRUE(requestInto(login)->userLogin("alice", "ranch1", "", nullptr, 0, 0));
        ASSERT_TRUE(login.waitGone());
        // The lambda reads platType when it is called, not when it is installed. A test can
        // therefore change the member after SetUp, and the next menu it opens is that platform's.
        SettingsScreens::install([this] {
            NickNameView::Services s;
            s.queue = &app.mainQueue();
            s.platType = platType;
            s.openAccountCenter = [this] { centre.openAccountCenter(); };
            return s;
        });
        kit.clearCalls();  // the centre handed over its id and key
    }

    // The profile fetched as "高级设置" does, into the data pool.
    void fetchProfile() {
        // Sends the fetch directly, with no screen involved, and returns once the request is
        // finished. Tests that go straight to an editor call this first, because the editors fill
        // their fields from the pool.
        Recorder r;
        ASSERT_TRUE(requestInto(r)->startFetchUserInfo());
        ASSERT_TRUE(r.waitGone());
    }
    NickNameView& openMenu() {
        // The choice is built by hand, as the screen is what matters here and not the exit code
        // leading to it.
        tag_exit_choice choice;
        choice.action = EXIT_OPEN_SCREEN;
        choice.screen = SCREEN_NICK_NAME;
        choice.inFrame = true;
        EXPECT_TRUE(NativeScreenFrame::open(choice, *nav, SKRect{0, 0, 480, 320}));
        settle();
        auto* menu = top<NickNameView>();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    template <class Screen>
    Screen* top() {
        // Null when the top controller is the plain root or when it hosts another screen, so this
        // serves both to fetch a screen and to check which one is showing.
        auto* host = dynamic_cast<FarmViewController*>(nav->topViewController());
        return host ? dynamic_cast<Screen*>(host->farmView().get()) : nullptr;
    }
    // Opens an editor from the menu by its row.
    template <class Screen>
    Screen& openEditor(const std::string& row) {
        openMenu();
        EXPECT_TRUE(driver.tapText(row)) << driver.error();
        settle();
        Screen* editor = top<Screen>();
        EXPECT_NE(editor, nullptr) << row;
        return *editor;
    }
    void settle() { driver.frames(40); }
    // "提交", then the alert it leads to (a reply's may take a while); its
    // message, or "" when none came. The alert is closed with its last button.
    std::string submit() {
        // The driver's error comes back in place of an alert text, so a caller's comparison fails
        // and prints the reason.
        if (!driver.tapText("提交")) return "no 提交: " + driver.error();
        return alertMessage();
    }
    // Frames until done holds (replies arrive on the HTTP worker) or 10 s have passed.
    bool framesUntil(const std::function<bool()>& done) {
        // Real time, since replies do not follow the fake clock. The condition is tested before
        // each frame, so one that already holds returns at once without running any.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            driver.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    std::string alertMessage() {
        if (!framesUntil([this] { return app.window().visibleAlert() != nullptr; })) return std::string();
        SKAlertView* alert = app.window().visibleAlert();
        // Titles and message are copied before the alert is dismissed. The button pressed is the
        // last one: "取消" in a success alert with two buttons, which leaves the editor open so that
        // the caller can go on checking its fields.
        lastButtons.clear();
        for (int i = 0; i < alert->numberOfButtons(); ++i) lastButtons.push_back(alert->buttonTitleAtIndex(i));
        const std::string message = alert->message();
        alert->dismissWithClickedButtonIndex(alert->numberOfButtons() - 1);
        settle();
        return message;
    }
    // A total over the whole test, so callers compare it with a count taken before the step they
    // check.
    size_t sent(int act) { return env.server()->requestsFor(act).size(); }
    std::string loginPassword() {
        std::string password;
        pool([&](CDataPool& p) { password = p.m_loginInfo.strPassword; });
        return password;
    }
    std::string poolNick() {
        // The pool keeps the nickname in GBK while the literals in the tests are UTF-8, hence the
        // conversion before any comparison.
        std::string gbk, utf8;
        pool([&](CDataPool& p) { gbk = p.m_myUserInfo.strNick; });
        gbkToUtf8(gbk, utf8);
        return utf8;
    }

    // Declared in order of need, since members are built from top to bottom: clock before app, app
    // before driver, and further down kit before the centre that refers to it.
    SKFakeClock clock;
    SKApplication app{clock};
    SKDriver driver{app, clock};
    std::shared_ptr<SKNavigationController> nav;
    int platType = 10000;
    FakePlatformKit kit;
    // The key is only filler, but of exactly the length the class declares.
    NDDataCenter centre{kit, 100200, std::string(NDDataCenter::kAppKeyLength, 'k')};
    std::vector<std::string> lastButtons;
    int toGameToken = 0;
    int toGame = 0;
};

// Tells a key sent with an empty value from one not sent at all. A cleared signature must send
// Sig1 as "", while an untouched nickname must not appear.
bool has(const devserver::RecordedRequest& q, const std::string& key) {
    const std::vector<std::string> keys = q.keys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::vector<std::string> shownRows(NickNameView& menu) {
    std::vector<std::string> rows;
    // The table's only end mark here is the first row without a cell. The look of each row is
    // checked on the way, so a caller has only the titles to compare.
    for (int r = 0;; ++r) {
        SKTableViewCell* cell = menu.table().cellForRowAtIndexPath({0, r});
        if (!cell) return rows;
        EXPECT_EQ(cell->accessoryType(), SK_ACCESSORY_DISCLOSURE);
        EXPECT_EQ(menu.table().rectForRow({0, r}).height, NickNameView::kRowHeight);
        rows.push_back(cell->dumpText());
    }
}

} // namespace

TEST_F(SettingsScreensNet, TheMenuOfEachPlatformType) {
    NickNameView& menu = openMenu();
    EXPECT_EQ(menu.m_navigateItem()->title(), "个人设置");
    EXPECT_EQ(shownRows(menu), (std::vector<std::string>{"修改昵称", "修改签名", "修改密码", "高级设置"}));
    ASSERT_TRUE(driver.tapText("返回")) << driver.error();
    settle();

    // Takes effect with the next menu opened. On the store platform the password row is gone and a
    // row for the account centre comes last.
    platType = NDDataCenter::kPlatType;
    NickNameView& store = openMenu();
    EXPECT_EQ(shownRows(store), (std::vector<std::string>{"修改昵称", "修改签名", "高级设置", "91设置中心"}));
    ASSERT_TRUE(driver.tapText("91设置中心")) << driver.error();
    // The calls were cleared at the end of SetUp, so this list holds just what the tap caused, in
    // order: the orientation first, then the account centre.
    EXPECT_EQ(kit.calls(), (std::vector<std::string>{"orientation 3", "accountCenter 0"}));
    EXPECT_FALSE(store.table().hasSelection()) << "a tapped row is deselected";
    EXPECT_EQ(top<NickNameView>(), &store) << "the account centre is the kit's, over the menu";
}

TEST_F(SettingsScreensNet, AnEditorLeadsBackToTheMenuAndTheMenuToTheGame) {
    fetchProfile();
    auto& editor = openEditor<NickNameDetailView>("修改昵称");
    // The tap starts editing, without which the check after "返回" would hold for a field that never
    // had the keyboard.
    ASSERT_TRUE(driver.tapView(&editor.field())) << driver.error();
    EXPECT_TRUE(editor.field().editing());
    ASSERT_TRUE(driver.tapText("返回")) << driver.error();
    EXPECT_FALSE(editor.field().editing()) << "back hides the keyboard";
    settle();
    EXPECT_NE(top<NickNameView>(), nullptr);
    // The counter follows the notification that returns to the game. Closing an editor must not
    // post it; closing the menu, below, must do so once.
    EXPECT_EQ(toGame, 0) << "the game stays paused under the menu";
    ASSERT_TRUE(driver.tapText("返回")) << driver.error();
    settle();
    EXPECT_EQ(toGame, 1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(SettingsScreensNet, TheNicknameEditorsTable) {
    fetchProfile();
    ASSERT_EQ(poolNick(), "阿花");
    // The rows also fix the order of the checks. "阿花" has two characters, yet it is answered as
    // unchanged and not as too short. The row with the quotation mark has six characters, so it
    // passes the length and is refused for the mark alone. "阿花2" counts as three, a digit weighing
    // as much as a Chinese character.
    const struct {
        const char* typed;
        const char* alert;
        bool sent;
    } cases[] = {
        {"", "昵称不能为空不能为空", false},
        {"阿花", "您的昵称还未修改", false},
        {"小红", "昵称限制在3-6个字符", false},
        {"阿花2", "修改昵称成功", true},
        {"小红花", "修改昵称成功", true},
        {"一二三四五六", "修改昵称成功", true},
        {"一二三四五六七", "昵称限制在3-6个字符", false},
        {"一二\"四五六", "提交的内容长度请不要包含引号", false},
        {"阿牛哥", "阿牛哥", true},  // taken: the server's own text (90001)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto& editor = openEditor<NickNameDetailView>("修改昵称");
        EXPECT_EQ(editor.m_navigateItem()->title(), "昵称限制在3-6个字符");
        EXPECT_EQ(editor.field().text(), "阿花") << "starts with the profile's nickname";
        // Counted anew for every row, because accepted names from earlier rows have already been
        // sent.
        const size_t before = sent(kSetting);
        editor.field().setText(c.typed);
        const std::string alert = submit();
        if (c.sent) {
            ASSERT_EQ(sent(kSetting), before + 1);
            EXPECT_EQ(lastOf(kSetting).value("Nick"), c.typed);
        } else {
            EXPECT_EQ(sent(kSetting), before);
        }
        // The wording of this refusal is the server's, so only the word for nickname is looked
        // for. The pool must keep the old name, as the change was not accepted.
        if (std::string(c.alert) == "阿牛哥") {
            EXPECT_NE(alert.find("昵称"), std::string::npos) << alert;
            EXPECT_EQ(poolNick(), "阿花");
        } else {
            EXPECT_EQ(alert, c.alert);
        }
        if (c.sent && alert == "修改昵称成功") {
            EXPECT_EQ(lastButtons, (std::vector<std::string>{"返回", "取消"}));
            // Back to the profile's nickname for the next case.
            acts.setProfile(kAlice, "Nick", "阿花");
            // Setting the profile changes only the server's copy. The fetch brings it into the
            // pool, from which the next editor takes its starting text.
            fetchProfile();
        }
        EXPECT_EQ(editor.field().text(), c.typed) << "the input stays";
        EXPECT_FALSE(app.interaction().blocked());
        // Goes straight to the root past the menu, so each row opens a fresh menu and editor on an
        // otherwise empty stack.
        nav->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(SettingsScreensNet, SuccessBackLeavesTheEditorForTheMenu) {
    fetchProfile();
    auto& editor = openEditor<NickNameDetailView>("修改昵称");
    editor.field().setText("小红花");
    ASSERT_TRUE(driver.tapText("提交")) << driver.error();
    ASSERT_TRUE(framesUntil([this] { return app.window().visibleAlert() != nullptr; }));
    // submit() would press the last button and stay in the editor, so the alert is awaited and
    // answered by hand here.
    ASSERT_TRUE(driver.tapText("返回")) << driver.error();  // the alert's first button
    settle();
    EXPECT_NE(top<NickNameView>(), nullptr);
    EXPECT_EQ(toGame, 0);
}

TEST_F(SettingsScreensNet, TheSignatureEditorSendsTwentyAndRefusesTwentyOne) {
    fetchProfile();
    // Twenty characters but sixty bytes in UTF-8: a limit counted in bytes would refuse this text.
    const std::string twenty = "一二三四五六七八九十一二三四五六七八九十";
    const struct {
        std::string typed;
        const char* alert;
        bool sent;
    } cases[] = {
        {"早起放牧", "您的签名并未修改", false},
        {twenty + "多", "签名请控制在20个字符", false},
        {"说\"好\"", "提交的内容长度请不要包含引号", false},
        {twenty, "修改签名成功", true},
        {"", "修改签名成功", true},  // an emptied signature is cleared
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto& editor = openEditor<SigModifyView>("修改签名");
        EXPECT_EQ(editor.m_navigateItem()->title(), "签名限制在20个字符以内");
        // This holds for the last row too, which opens after the twenty characters were accepted.
        // With no new fetch in between, the editor still starts from the signature fetched at the
        // beginning.
        EXPECT_EQ(editor.field().text(), "早起放牧");
        const size_t before = sent(kSetting);
        editor.field().setText(c.typed);
        EXPECT_EQ(submit(), c.alert);
        // Exactly one request for an accepted text and none for a refused one; an emptied
        // signature counts as a change and is sent.
        ASSERT_EQ(sent(kSetting), before + (c.sent ? 1 : 0));
        if (c.sent) {
            const devserver::RecordedRequest q = lastOf(kSetting);
            EXPECT_TRUE(has(q, "Sig1"));
            EXPECT_EQ(q.value("Sig1"), c.typed);
            EXPECT_FALSE(has(q, "Nick")) << "nothing else goes";
        }
        nav->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(SettingsScreensNet, ThePasswordChecksInTheirOrder) {
    // Each row breaks one rule while passing those checked before it, or breaks two to show which
    // is reported. With "a_b" both the length and the underscore are wrong, and the length is
    // named. With "a_bc" and "a_bd" the length passes, and the mismatch is named before the
    // underscore.
    const struct {
        const char *old, *fresh, *confirmation, *alert;
    } cases[] = {
        {"", "", "", "旧密码不能为空"},
        {"ranch2", "abcd", "abcd", "旧密码输入不正确"},
        {"ranch1", "", "abcd", "新密码不能为空"},
        {"ranch1", "a_b", "a_b", "新密码请控制在4-10字符"},  // length before characters
        {"ranch1", "abcdefghijk", "abcdefghijk", "新密码请控制在4-10字符"},
        {"ranch1", "abcd", "", "新密码确认不能为空"},                 // 4 passes the length
        {"ranch1", "abcdefghij", "abcdefghiX", "两次密码输入不一致"},  // so does 10
        {"ranch1", "a_bc", "a_bd", "两次密码输入不一致"},              // confirmation before characters
        {"ranch1", "abcd", "ranch1", "两次密码输入不一致"},            // the old one only in the confirmation
        {"ranch1", "ranch1", "ranch1", "新旧密码一致无需修改"},
        {"ranch1", "a_bc", "a_bc", "新密码由英文字母或数字组成，请勿包含其他字符"},
    };
    // One editor serves all the rows: a refusal leaves the screen open, and every row overwrites
    // all three fields.
    auto& editor = openEditor<PassModifyView>("修改密码");
    EXPECT_EQ(editor.m_navigateItem()->title(), "密码修改(4-10个字符)");
    for (SKTextField* f : {&editor.oldField(), &editor.newField(), &editor.confirmField()}) {
        EXPECT_TRUE(f->secure());
        EXPECT_EQ(f->placeholder(), "必填");
    }
    // A touch on a row outside its field hides the keyboard.
    ASSERT_TRUE(driver.tapView(&editor.newField())) << driver.error();
    ASSERT_TRUE(editor.newField().editing());
    // The name of the third row, left of its field.
    const SKRect third = editor.confirmField().windowRect();
    // 60 pixels left of the field's edge and halfway down its height, which is on the row but
    // outside the field.
    const SKPoint name{third.x - 60, third.y + third.height / 2};
    app.window().touchDown(name);
    // A frame between down and up lets the shell handle them as two separate events.
    driver.frames(1);
    app.window().touchUp(name);
    driver.frames(1);
    EXPECT_FALSE(editor.newField().editing());
    EXPECT_FALSE(editor.confirmField().editing());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.old) + " " + c.fresh + " " + c.confirmation);
        editor.oldField().setText(c.old);
        editor.newField().setText(c.fresh);
        editor.confirmField().setText(c.confirmation);
        EXPECT_EQ(submit(), c.alert);
        EXPECT_EQ(editor.newField().text(), c.fresh) << "a refusal keeps the input";
    }
    // Checked once for all rows: each refusal was made on the screen, and nothing reached the
    // server.
    EXPECT_EQ(sent(kMyPassword), 0u);
}

TEST_F(SettingsScreensNet, ANewPasswordGoesWithTheLoginsAndIsTheNextLogins) {
    auto& editor = openEditor<PassModifyView>("修改密码");
    editor.oldField().setText("ranch1");
    editor.newField().setText("Ranch2027");
    editor.confirmField().setText("Ranch2027");
    // Taken while the passwords are still in the fields; after the submit they are empty and the
    // check would prove nothing.
    const std::string dump = driver.dump();
    EXPECT_EQ(dump.find("Ranch2027"), std::string::npos) << "the views' dump shows dots";
    EXPECT_EQ(dump.find("ranch1"), std::string::npos);
    ASSERT_TRUE(driver.tapText("提交")) << driver.error();
    // The request has copied them: nothing typed is left in the fields.
    for (SKTextField* f : {&editor.oldField(), &editor.newField(), &editor.confirmField()})
        EXPECT_EQ(f->text(), "");
    // The tap and the wait are kept apart, where submit() would join them, so that the fields
    // could be inspected before the reply is handled.
    EXPECT_EQ(alertMessage(), "修改密码成功");
    EXPECT_EQ(lastButtons, (std::vector<std::string>{"返回", "取消"}));
    ASSERT_EQ(sent(kMyPassword), 1u);
    const devserver::RecordedRequest q = lastOf(kMyPassword);
    EXPECT_EQ(q.value("Pwd1"), "ranch1");
    EXPECT_EQ(q.value("Pwd2"), "Ranch2027");
    // The password kept for the login follows the change. The old password is checked against the
    // current one, so a second change would have to start from this value.
    EXPECT_EQ(loginPassword(), "Ranch2027");

    Recorder again;
    // A new login proves that the server took the password over, not just the pool.
    ASSERT_TRUE(requestInto(again)->userLogin("alice", "Ranch2027", "", nullptr, 0, 0));
    ASSERT_TRUE(again.waitGone());
    EXPECT_EQ(again.events(), (Events{"didSuccessLogin"}));
}

TEST_F(SettingsScreensNet, TheDetailSettingsStartFromTheFetchedProfile) {
    NickNameView& menu = openMenu();
    // The profile is deliberately not fetched beforehand: tapping the row has to do it, which the
    // count one higher below confirms.
    const size_t fetches = sent(3002);
    ASSERT_TRUE(driver.tapText("高级设置")) << driver.error();
    ASSERT_NE(menu.activeView(), nullptr);
    EXPECT_EQ(menu.activeView()->m_strTip(), "获取个人信息中...");
    // The detail screen is pushed only once the reply has arrived, so until then the menu stays on
    // top under its wait view.
    ASSERT_TRUE(framesUntil([this] { return top<DetailView>() != nullptr; }));
    settle();
    DetailView* detail = top<DetailView>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(sent(3002), fetches + 1);
    EXPECT_FALSE(app.interaction().blocked());

    // Sex 0 shows as "帅哥"; the switches and fields as stored.
    EXPECT_EQ(detail->sexControl().titleForSegment(detail->sexControl().selectedIndex()), "帅哥");
    EXPECT_TRUE(detail->friendSwitch().on());
    EXPECT_FALSE(detail->breedSwitch().on());
    EXPECT_EQ(detail->telField().text(), "13800000000");
    EXPECT_EQ(detail->qqField().text(), "");

    // Untouched, the sex goes as 1 and nothing else.
    EXPECT_EQ(submit(), "修改成功");
    EXPECT_EQ(lastButtons, (std::vector<std::string>{"确定", "取消"}));
    // The stored sex is 0, which differs from the 1 that the control's "帅哥" stands for. That is
    // why even an untouched form has something to send here.
    ASSERT_EQ(sent(kSetting), 1u);
    devserver::RecordedRequest q = lastOf(kSetting);
    EXPECT_EQ(q.value("Sex"), "1");
    for (const char* key : {"FrdSet", "MchSet", "Tel", "QQ", "Email", "Nick", "Sig1"}) EXPECT_FALSE(has(q, key)) << key;
}

TEST_F(SettingsScreensNet, TheDetailSettingsSendWhatChangedAndNotAnEmptiedField) {
    // With 1 stored, the selected sex equals the profile, so the untouched form has no change at
    // all and is refused. With the fixture's 0 it would have been sent.
    acts.setProfile(kAlice, "Sex", "1");
    fetchProfile();
    // Straight from the fetched profile, as the menu's reply pushes it.
    auto screen = std::make_shared<DetailView>(SKRect{0, 0, 480, 320}, app.mainQueue());
    NativeScreenFrame::push(screen, *nav);
    settle();
    EXPECT_EQ(submit(), "信息没有被修改不必提交");
    EXPECT_EQ(sent(kSetting), 0u);

    // The switch starts off from MchSet 1, so this tap turns it on and the request has to carry 2.
    ASSERT_TRUE(driver.tapView(&screen->breedSwitch())) << driver.error();
    screen->sexControl().setSelectedIndex(0);  // "美女"
    // The stored number is removed while the QQ field is filled. Only the filled one may go out,
    // unlike the signature, where an emptied field is sent.
    screen->telField().setText("");
    screen->qqField().setText("10001");
    EXPECT_EQ(sent(kSetting), 0u) << "moving a switch sends nothing";
    EXPECT_EQ(submit(), "修改成功");
    ASSERT_EQ(sent(kSetting), 1u);
    const devserver::RecordedRequest q = lastOf(kSetting);
    // The first segment goes as 2 and "帅哥" as 1, so the value sent is not the segment's index.
    EXPECT_EQ(q.value("Sex"), "2");
    EXPECT_EQ(q.value("MchSet"), "2");
    EXPECT_EQ(q.value("QQ"), "10001");
    // Three reasons for staying out: the friend switch was not touched, the phone number was
    // emptied, and the e-mail field was left as it was.
    for (const char* key : {"FrdSet", "Tel", "Email"}) EXPECT_FALSE(has(q, key)) << key;
}
