// The updater's delegate and the update view without a server: each step
// posted from a worker carries its own values to the main thread, a file of
// size 0 shows 0 %, failure texts are cut at a whole character, and the
// verdicts start from "nothing to do".
#include "Classes/UpdateDelegate.h"

#include "AccessPlat/PlatCenter.h"
#include "Classes/LoginView.h"
#include "Classes/UpdateProgress.h"
#include "Classes/UpdateView.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/TextCodec.h"
#include "FzClient/update/ResUpdate.h"
#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKProgressView.h"
#include "Platform/shellkit/SKWindow.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <thread>

using namespace GEngine;

namespace {

class UpdateDelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        center = std::make_unique<PlatCenter>(PlatCenter::Folders{dir.file("bundle"), dir.file("caches")});
        center->setMultiPlatEnable(false);
        center->setPlatType(10001);
        controller = std::make_shared<LoginView>(app, *center, LoginView::Services{});
        app.window().root().addSubview(controller->view());
        view = std::make_shared<UpdateView>(SKRect{0, 0, 480, 320}, controller);
        controller->view()->addSubview(view);
    }
    void TearDown() override {
        view.reset();
        controller.reset();
        ResUpdate::stopUpdate();
        CDataPool::destroy();
    }
    // Runs the callbacks on a worker, as the HTTP client does, then the main queue.
    void onWorker(const std::function<void(UpdateDelegate&)>& calls) {
        UpdateDelegate delegate(controller, view, app.mainQueue());
        std::thread worker([&] { calls(delegate); });
        worker.join();
        driver.frames(1);
    }

    tillora::test::TempDir dir;
    SKFakeClock clock;
    SKApplication app{clock};
    SKDriver driver{app, clock};
    std::unique_ptr<PlatCenter> center;
    std::shared_ptr<LoginView> controller;
    std::shared_ptr<UpdateView> view;
};

TEST_F(UpdateDelegateTest, EachStepShowsTheValuesItWasPostedWith) {
    onWorker([](UpdateDelegate& d) {
        std::string name = "notice.txt";
        d.oneFileStartDown(name, 80);
        d.oneFileDowning(name, 10, 10, 80);
        // The worker goes on to the next file before the main thread looks.
        std::string next = "season.txt";
        d.oneFileStartDown(next, 400);
        name = "changed";
    });
    EXPECT_EQ(view->fileText().text(), "season.txt") << "the last step's own name";
    onWorker([](UpdateDelegate& d) {
        std::string name = "season.txt";
        d.oneFileStartDown(name, 400);
        d.oneFileDowning(name, 50, 50, 400);
    });
    EXPECT_EQ(view->fileText().text(), "season.txt:12.5%");
    EXPECT_DOUBLE_EQ(view->progressView().progress(), 0.125);
}

TEST_F(UpdateDelegateTest, AFileOfSizeZeroShowsZeroPercent) {
    onWorker([](UpdateDelegate& d) {
        std::string name = "empty.txt";
        d.oneFileStartDown(name, 0);
        d.oneFileDowning(name, 5, 5, 0);
    });
    EXPECT_EQ(view->fileText().text(), "empty.txt:0.0%");
    EXPECT_DOUBLE_EQ(view->progressView().progress(), 0.0);
}

TEST_F(UpdateDelegateTest, AFailureShowsItsTextCutAtAWholeCharacterWithRetryAndCancel) {
    // 200 Chinese characters in GBK: far beyond the 511 bytes of a file failure.
    std::string utf8, gbk;
    for (int i = 0; i < 200; ++i) utf8 += "牧";
    ASSERT_TRUE(utf8ToGbk(utf8, gbk));
    onWorker([&gbk](UpdateDelegate& d) {
        std::string name = "season.txt";
        d.oneFileDownFaile(name, gbk.c_str());
    });
    SKAlertView* alert = view->failureAlert();
    ASSERT_NE(alert, nullptr);
    const std::string& tip = alert->message();
    EXPECT_LE(tip.size(), UpdateProgress::kMaxFileTip);
    EXPECT_EQ(tip.rfind("season.txt下载失败:", 0), 0u);
    EXPECT_GT(tip.size(), UpdateProgress::kMaxFileTip - 3) << "cut at the cap, not before";
    EXPECT_EQ(tip.substr(tip.size() - 3), "牧") << "the last character whole";
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "重试");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "取消");
}

TEST_F(UpdateDelegateTest, TheVerdictsStartFromNothingToDo) {
    EXPECT_EQ(controller->versionCode(), 10000);
    EXPECT_EQ(controller->validCode(), 10000);
    EXPECT_EQ(controller->updateStep(), 0);
    controller->updateCtrl();
    driver.frames(1);
    EXPECT_EQ(controller->verdictAlert(), nullptr) << "no alert before any verdict";
}

} // namespace
