/*
 * Builds two demo screens in code, each 480 by 320 points, and puts them on a navigation stack.
 * The controls page is the root; its bar button pushes a newly made table page, whose own bar
 * button pops it again. Controls meant for scripts carry their tags from SKGallery. Actions that
 * reach a page or another control hold it weakly and lock it when pressed, so a view never keeps
 * its own page alive through a closure.
 */
#include "Platform/shellkit/SKGallery.h"

#include <vector>

#include "Platform/shellkit/SKActivityIndicator.h"
#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKButton.h"
#include "Platform/shellkit/SKImage.h"
#include "Platform/shellkit/SKImageView.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKNavigationBar.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKProgressView.h"
#include "Platform/shellkit/SKSegmentedControl.h"
#include "Platform/shellkit/SKSwitch.h"
#include "Platform/shellkit/SKTableView.h"
#include "Platform/shellkit/SKTableViewCell.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKTextView.h"
#include "Platform/shellkit/SKWindow.h"

namespace GEngine {

namespace {

// Red rises from left to right and green falls from top to bottom. At 85 by 60, red runs from 60
// to 60 + 150 * 84 / 85 = 208 and green from 170 down to 170 - 60 * 59 / 60 = 111, so both fit a
// byte.
std::shared_ptr<SKImage> gradientPicture(int w, int h) {
    // Four bytes a pixel, the exact size fromRgba asks for; it returns null for any other.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(60 + 150 * x / w);
            p[1] = static_cast<uint8_t>(170 - 60 * y / h);
            p[2] = 60;
            p[3] = 255;
        }
    return SKImage::fromRgba(w, h, rgba);
}

// The frame spans the full 480 points of a page. Both pages pass null for the side that has no
// button.
std::shared_ptr<SKNavigationBar> barWith(const std::string& title, std::shared_ptr<SKBarButtonItem> left,
                                         std::shared_ptr<SKBarButtonItem> right) {
    auto bar = std::make_shared<SKNavigationBar>(SKRect{0, 0, 480, SKNavigationBar::kHeight});
    auto item = std::make_shared<SKNavigationItem>(title);
    item->setLeftBarButtonItem(std::move(left));
    item->setRightBarButtonItem(std::move(right));
    bar->setItems({item});
    return bar;
}

// The button is returned after it joins the parent, so the caller can still add actions and
// titles, or drop the result and leave the button to the tree.
std::shared_ptr<SKButton> addButton(SKView& parent, const SKRect& frame, const std::string& title, int tag) {
    auto button = std::make_shared<SKButton>(frame);
    button->setTitle(title);
    button->setTag(tag);
    parent.addSubview(button);
    return button;
}

// The page is its own data source and delegate. Rows are numbered through all sections as section
// * 10 + row + 1, so section 2, row 4 reads 25; that 10 must match numberOfRows, or numbers would
// repeat or skip.
class TablePage : public SKViewController, public SKTableViewDataSource, public SKTableViewDelegate {
public:
    int numberOfSections(SKTableView&) override { return 3; }
    int numberOfRows(SKTableView&, int) override { return 10; }
    std::string titleForHeader(SKTableView&, int section) override { return "第" + std::to_string(section + 1) + "组"; }
    std::shared_ptr<SKTableViewCell> cellForRow(SKTableView& table, SKIndexPath path) override {
        // A reused cell may still hold another row's content, so each field is set again below.
        // That is why even rows set an empty detail text: a cell last used by an odd row would
        // otherwise keep its old one.
        auto cell = table.dequeueReusableCell("row");
        if (!cell) {
            cell = std::make_shared<SKTableViewCell>(SK_CELL_VALUE1, "row");
            ++cellsMade;
        }
        cell->textLabel().setText("第" + std::to_string(path.section * 10 + path.row + 1) + "行");
        cell->detailTextLabel().setText(path.row % 2 ? "详情" : "");
        cell->setAccessoryType(SK_ACCESSORY_DISCLOSURE);
        return cell;
    }
    void didSelectRow(SKTableView& table, SKIndexPath path) override {
        table.deselectRow(path, true);
        // The empty weak pointer means no delegate is told about this alert.
        auto alert = std::make_shared<SKAlertView>("提示", "第" + std::to_string(path.section * 10 + path.row + 1) + "行",
                                                   std::weak_ptr<SKAlertViewDelegate>(), "确定");
        alert->show();
    }
    // Counts cells created, not rows shown: a reused cell leaves it unchanged.
    int cellsMade = 0;

protected:
    void loadView() override {
        setView(std::make_shared<SKView>(SKRect{0, 0, 480, 320}));
        view()->setBackgroundColor(SKColor::groupTableBackground());
    }
    void viewDidLoad() override {
        // The page owns its view, which holds the bar and this action, so a strong pointer here
        // would close a ring and keep the page alive after it is popped.
        std::weak_ptr<SKViewController> self = weak_from_this();
        view()->addSubview(barWith("表格", std::make_shared<SKBarButtonItem>("返回", SK_BAR_BUTTON_BORDERED, [self] {
                                          auto me = self.lock();
                                          // The locked pointer keeps the page alive until the
                                          // action ends, even if the stack lets go of it while
                                          // popping.
                                          if (me && me->navigationController())
                                              me->navigationController()->popViewControllerAnimated(true);
                                      }),
                                   nullptr));
        // 44 + 276 = 320, so the table fills the page below the bar.
        auto table = std::make_shared<SKTableView>(SKRect{0, 44, 480, 276}, SK_TABLE_GROUPED);
        table->setTag(SKGallery::kTable);
        // Needs a shared_ptr that already owns the page, so this cannot move into a constructor.
        // The casts below give the table the same object under its two interfaces.
        auto me = std::static_pointer_cast<TablePage>(shared_from_this());
        table->setDataSource(std::static_pointer_cast<SKTableViewDataSource>(me));
        table->setDelegate(std::static_pointer_cast<SKTableViewDelegate>(me));
        view()->addSubview(table);
        // Comes after the source and delegate are set, since the rows are read from them.
        table->reloadData();
    }
};

// Lays the controls out in two columns, x 10 to 230 and x 250 to 470. The frames are fixed
// numbers, so making a control taller means moving the ones below it by hand.
class ControlsPage : public SKViewController {
protected:
    void loadView() override {
        setView(std::make_shared<SKView>(SKRect{0, 0, 480, 320}));
        view()->setBackgroundColor(SKColor::groupTableBackground());
    }
    void viewDidLoad() override {
        SKView& v = *view();
        std::weak_ptr<SKViewController> self = weak_from_this();
        v.addSubview(barWith("控件一览", nullptr,
                             std::make_shared<SKBarButtonItem>("表格", SK_BAR_BUTTON_BORDERED, [self] {
                                 auto me = self.lock();
                                 if (me && me->navigationController())
                                     me->navigationController()->pushViewController(std::make_shared<TablePage>(), true);
                             })));

        auto wrap = std::make_shared<SKLabel>(SKRect{10, 48, 220, 40}, "欢迎来到牧场，这段说明会按字换行显示。");
        wrap->setFont(SKFont::system(14));
        wrap->setNumberOfLines(0);
        v.addSubview(wrap);
        auto cut = std::make_shared<SKLabel>(SKRect{10, 90, 220, 20}, "一行放不下的文字会以省略号结尾，一行放不下");
        cut->setFont(SKFont::system(14));
        v.addSubview(cut);

        auto account = std::make_shared<SKTextField>(SKRect{10, 114, 220, 31});
        account->setPlaceholder("帐号");
        account->setClearButton(true);
        account->setTag(SKGallery::kAccountField);
        v.addSubview(account);
        auto password = std::make_shared<SKTextField>(SKRect{10, 150, 220, 31});
        password->setPlaceholder("密码");
        password->setSecure(true);
        password->setTag(SKGallery::kPasswordField);
        v.addSubview(password);
        auto phone = std::make_shared<SKTextField>(SKRect{10, 186, 220, 31});
        phone->setPlaceholder("手机号");
        phone->setNumeric(true);
        phone->setTag(SKGallery::kPhoneField);
        // A phone number is at most eleven digits.
        std::weak_ptr<SKTextField> weakPhone = phone;
        // Works out the size after the edit: the current text less the replaced range plus the new
        // text. With 11 digits in the field, replacing 3 by 3 gives 11 - 3 + 3 = 11 and passes,
        // while typing one more gives 12 and is refused. The field owns this closure, hence the
        // weak pointer.
        phone->shouldChangeCharacters = [weakPhone](SKRange r, const std::string& t) {
            auto f = weakPhone.lock();
            return f && f->text().size() - r.length + t.size() <= 11;
        };
        v.addSubview(phone);

        auto login = addButton(v, {10, 224, 105, 36}, "登录", SKGallery::kLoginButton);
        std::weak_ptr<SKTextField> weakAccount = account;
        // The account is read at the press, not when the page is built. A field that is gone
        // counts as empty and brings up the request for an account; "abc" gives the greeting with
        // abc at its end.
        login->addAction([weakAccount](SKButton&) {
            auto a = weakAccount.lock();
            const std::string who = a ? a->text() : std::string();
            auto alert = std::make_shared<SKAlertView>("提示", who.empty() ? "请输入帐号" : "欢迎，" + who,
                                                       std::weak_ptr<SKAlertViewDelegate>(), "确定");
            alert->show();
        });
        auto select = addButton(v, {125, 224, 105, 36}, "选择", SKGallery::kSelectButton);
        // This title is for the selected state only. The action flips that state on the button it
        // is handed, so it captures nothing.
        select->setTitle("已选择", SK_STATE_SELECTED);
        select->addAction([](SKButton& b) { b.setSelected(!b.selected()); });
        // Tag 0 is not in SKGallery's list, so a script would find this button by its text or
        // path.
        addButton(v, {10, 268, 105, 36}, "不可用", 0)->setEnabled(false);

        auto panel = std::make_shared<SKView>(SKRect{385, 150, 85, 60});
        panel->setBackgroundColor(SKColor::rgb(250, 200, 80));
        panel->setCornerRadius(8);
        panel->setTag(SKGallery::kPanel);
        v.addSubview(panel);
        auto transition = addButton(v, {125, 268, 105, 36}, "过渡", SKGallery::kTransitionButton);
        std::weak_ptr<SKView> weakPanel = panel;
        // The panel belongs to the tree, not to this action; once it is gone a press does nothing.
        transition->addAction([weakPanel](SKButton&) {
            auto p = weakPanel.lock();
            if (!p) return;
            p->beginTransition(SK_TRANSITION_FADE, SK_SIDE_NONE);
            const bool warm = p->backgroundColor().g > 0.5;
            p->setBackgroundColor(warm ? SKColor::rgb(90, 160, 240) : SKColor::rgb(250, 200, 80));
        });

        auto soundLabel = std::make_shared<SKLabel>(SKRect{250, 52, 60, 27}, "声音");
        soundLabel->setFont(SKFont::system(15));
        v.addSubview(soundLabel);
        auto sound = std::make_shared<SKSwitch>(SKPoint{310, 52});
        sound->setTag(SKGallery::kSwitch);
        v.addSubview(sound);
        auto segments = std::make_shared<SKSegmentedControl>(SKRect{250, 88, 220, 30}, std::vector<std::string>{"全部", "好友", "附近"});
        segments->setSelectedIndex(0);
        segments->setTag(SKGallery::kSegments);
        v.addSubview(segments);
        auto progress = std::make_shared<SKProgressView>(SKRect{250, 130, 220, 9});
        progress->setProgress(0.6);
        progress->setTag(SKGallery::kProgress);
        v.addSubview(progress);
        auto spinner = std::make_shared<SKActivityIndicator>(SK_ACTIVITY_GRAY);
        spinner->setFrame({255, 160, 20, 20});
        spinner->setTag(SKGallery::kSpinner);
        spinner->startAnimating();
        v.addSubview(spinner);
        // The picture is made at the view's own size, one pixel a point, so it needs no scaling.
        auto picture = std::make_shared<SKImageView>(SKRect{290, 150, 85, 60}, gradientPicture(85, 60));
        picture->setTag(SKGallery::kPicture);
        v.addSubview(picture);
        auto text = std::make_shared<SKTextView>(SKRect{250, 218, 220, 90});
        text->setText("多行文字：回车换行，滚轮滚动。");
        text->setTag(SKGallery::kTextView);
        v.addSubview(text);
    }
};

} // namespace

// Each call builds a new stack and controls page, so nothing typed earlier carries over. The table
// page is not made until its bar button is pressed.
void SKGallery::install(SKApplication& app) {
    auto nav = std::make_shared<SKNavigationController>(std::make_shared<ControlsPage>());
    app.window().setRootViewController(nav);
}

} // namespace GEngine
