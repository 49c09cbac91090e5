/*
 * Lets the player pour held feed into the trough of the ranch shown, own or a friend's. onCreate
 * builds the views; updataFeedDialog must then run to take the figures, the amount, its maximum
 * and the buy mode from the data pool. Spinner clicks arrive through NumSpinDelegate and change
 * m_state.amount, and button clicks arrive through CFeedListener and end in a request, the shop or
 * a hidden dialog. The reply reaches AddBaseFeedDelegate, which looks the dialog up by its view id
 * and hands over to didAddFeedEvent.
 */
#include "FzClient/dialog/CFeedMainDialog.h"

#include <algorithm>

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/protocol/GoodsActionRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {
namespace {

constexpr int kBoardTexture = 8088;
constexpr int kDarkColour = 1189470;
constexpr int kValueColour = 10397699;
constexpr int kSpinColour = 16448255;
constexpr int kHintColour = 13458026;
constexpr int kRowHeight = 40;
constexpr int kPictureSize = 40;
constexpr int kLabelWidth = 60;
constexpr int kLabelHeight = 14;
constexpr int kRowFont = 10;
constexpr int kRowFontStyle = 1;
constexpr int kSpinnerWidth = 100;
constexpr int kSpinnerHeight = 32;
constexpr int kButtonWidth = 64;
constexpr int kButtonHeight = 28;
constexpr int kButtonSide = 40;
constexpr int kButtonTop = 10;
constexpr int kHintWidth = 280;
constexpr int kHintHeight = 30;
constexpr int kHintStyle = 34;
// The act value of the down arrow; didSpinEvent takes every other value as a step up.
constexpr int kSpinDecrease = 1;

CDataPool& pool() { return *CDataPool::getInsance(); }

// The label joins its parent before it has any layout rules; callers place it afterwards through
// the returned pointer.
CStatic* addLabel(CView* parent, int w, int h, int colour, const std::string& caption) {
    auto* label = new CStatic();
    label->setSize(w, h);
    label->setFontSize(kRowFont);
    label->setFontStyle(kRowFontStyle);
    label->setFontColor(colour);
    label->setCaption(caption);
    parent->addChild(label, 0, 0, false);
    return label;
}

// The rule picks the side of the dialog, and the margin on that side does the spacing: the action
// button passes 40 and 0, the close button 0 and 40.
CButton* addButton(CView* dialog, CView* below, int id, int texture, int rule, int left, int right) {
    CButton* button = makeCommButton(id, texture, NavigateAction::kCommPressedTexture);
    button->setSize(kButtonWidth, kButtonHeight);
    button->getLayoutParams()->setMargin(left, kButtonTop, right, 0);
    button->getLayoutParams()->addRule(rule, dialog);
    button->getLayoutParams()->addRule(RULE_BELOW, below);
    dialog->addChild(button, 0, 0, true);
    return button;
}

} // namespace

unsigned CFeedMainDialog::room(uint32_t capacity, uint32_t fill, uint32_t stock) {
    // Wide enough that a fill above the capacity is a negative room, not a wrap.
    int64_t space = static_cast<int64_t>(capacity) - static_cast<int64_t>(fill);
    // The stock caps the space before the floor of 0 applies. Capacity 1000, fill 940 and stock 25
    // give min(60, 25) = 25; a fill of 1200 gives -200, which the next line raises to 0. The
    // result fits an unsigned because it never exceeds the 32-bit stock.
    space = std::min<int64_t>(space, stock);
    return static_cast<unsigned>(std::max<int64_t>(space, 0));
}

// A room of 35 starts at 10 on a visit and at 35 on the own ranch; a room of 7 starts at 7 on
// both.
int CFeedMainDialog::startAmount(unsigned room, bool visited) {
    if (visited && room > static_cast<unsigned>(kStep)) return kStep;
    return static_cast<int>(room);
}

// Repeated steps from 25 give 15, 5, 1 and then stay at 1, so the down arrow never turns a
// positive amount into 0.
int CFeedMainDialog::decreased(int amount) {
    if (amount <= 0) return 0;
    if (amount > kStep) return amount - kStep;
    return 1;
}

// With a maximum of 35, repeated steps from 1 give 10, 20, 30, 35. The maximum is tested first, so
// a maximum of 7 yields 7 and not a full step, and a maximum of 0 yields 0. The sum is made in 64
// bits so that it can't overflow an int.
int CFeedMainDialog::increased(int amount, unsigned maximum) {
    if (static_cast<int64_t>(amount) + kStep >= static_cast<int64_t>(maximum)) return static_cast<int>(maximum);
    if (amount < kStep) return kStep;
    return amount + kStep;
}

CFeedMainDialog::CFeedMainDialog() {
    setSize(kWidth, kHeight);
    setTextureId(kBoardTexture, std::string());
    setAlpha(1.0f);
}

// Title, subtitle, row and buttons hang below one another through RULE_BELOW, so each view has to
// exist before the next one names it as its anchor.
void CFeedMainDialog::onCreate() {
    auto* title = new CStatic();
    title->setStyle(STATIC_TEXT_CENTER);
    title->setFontSize(12);
    title->setFontStyle(4);
    title->setSize(100, 24);
    title->setFontColor(kDarkColour);
    title->setCaption(getErrStr(TEXT_TITLE));
    title->getLayoutParams()->setMargin(0, 5, 0, 0);
    title->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, this);
    addChild(title, 0, 0, false);

    auto* subtitle = new CStatic();
    subtitle->setStyle(STATIC_TEXT_CENTER);
    subtitle->setSize(100, 14);
    subtitle->setFontColor(kDarkColour);
    subtitle->setCaption(getErrStr(TEXT_SUBTITLE));
    subtitle->getLayoutParams()->setMargin(0, 5, 10, 0);
    subtitle->getLayoutParams()->addRule(RULE_PARENT_RIGHT, this);
    subtitle->getLayoutParams()->addRule(RULE_BELOW, title);
    addChild(subtitle, 0, 0, false);

    auto* row = new CFrame();
    row->setSize(kWidth, kRowHeight);
    row->getLayoutParams()->addRule(RULE_BELOW, subtitle);
    addChild(row, 0, 0, true);
    // Without base data for the feed this leaves fill, stock and spinner null, while the buttons
    // and the hint are still made below.
    createAddFeedView(m_state.feedType, row);

    m_state.action = addButton(this, row, kActionId, kPourTexture, RULE_PARENT_LEFT, kButtonSide, 0);
    // Both buttons share processButton; the kind stored in the listener tells them apart.
    m_state.action->addMouseListener(new CFeedListener(this, FEED_BTN_ACTION));
    CButton* close = addButton(this, row, kCloseId, kCloseTexture, RULE_PARENT_RIGHT, 0, kButtonSide);
    close->addMouseListener(new CFeedListener(this, FEED_BTN_CLOSE));

    m_state.hint = new CTextView(-1);
    m_state.hint->setSize(kHintWidth, kHintHeight);
    m_state.hint->setFontSize(kRowFont);
    m_state.hint->setFontStyle(kRowFontStyle);
    m_state.hint->setTextViewStyle(kHintStyle);
    m_state.hint->setTextColor(kHintColour);
    m_state.hint->setText(getErrStr(TEXT_HINT));
    m_state.hint->getLayoutParams()->setMargin(10, 0, 0, 4);
    m_state.hint->getLayoutParams()->addRule(RULE_PARENT_LEFT | RULE_PARENT_BOTTOM, this);
    addChild(m_state.hint, 0, 0, false);
}

// The feed row: picture, name, fill, stock and the amount spinner; a line saying
// so when the base data has no such feed.
void CFeedMainDialog::createAddFeedView(int feedType, CView* row) {
    const tag_base_feed* feed = pool().valueBaseFeedByType(feedType);
    // The early return comes before the spinner is made. updataFeedDialog takes the null spinner
    // as the sign that there are no figures to fill in.
    if (!feed) {
        CStatic* none = addLabel(row, kLabelWidth * 3, kLabelHeight, kDarkColour, getErrStr(TEXT_NO_FEED_KIND));
        none->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, row);
        return;
    }
    m_state.feedName = feed->Name;
    auto* picture = new CView();
    picture->setSize(kPictureSize, kPictureSize);
    picture->setTextureId(static_cast<int>(feed->PngId), std::string());
    picture->getLayoutParams()->setMargin(15, 0, 0, 0);
    picture->getLayoutParams()->addRule(RULE_PARENT_LEFT | RULE_CENTER_VERTICAL, row);
    row->addChild(picture, 0, 0, false);

    CStatic* name = addLabel(row, kLabelWidth, kLabelHeight, kDarkColour, feed->Name);
    name->getLayoutParams()->setMargin(2, 5, 0, 0);
    name->getLayoutParams()->addRule(RULE_PARENT_TOP, row);
    name->getLayoutParams()->addRule(RULE_RIGHT_OF, picture);
    // Fill and stock start with empty captions, which updataFeedDialog writes. The row has two
    // lines beside the picture: name and fill above, the stock's label and number below.
    m_state.fill = addLabel(row, kLabelWidth, kLabelHeight, kValueColour, std::string());
    m_state.fill->getLayoutParams()->setMargin(0, 5, 0, 0);
    m_state.fill->getLayoutParams()->addRule(RULE_PARENT_TOP, row);
    m_state.fill->getLayoutParams()->addRule(RULE_RIGHT_OF, name);
    CStatic* held = addLabel(row, kLabelWidth, kLabelHeight, kDarkColour, getErrStr(TEXT_STOCK));
    held->getLayoutParams()->setMargin(2, 0, 0, 0);
    held->getLayoutParams()->addRule(RULE_RIGHT_OF, picture);
    held->getLayoutParams()->addRule(RULE_BELOW, name);
    m_state.stock = addLabel(row, kLabelWidth, kLabelHeight, kValueColour, std::string());
    m_state.stock->getLayoutParams()->addRule(RULE_RIGHT_OF, held);
    m_state.stock->getLayoutParams()->addRule(RULE_BELOW, m_state.fill);

    m_state.spinner = new SpinFrame(SPIN_TYPE_COUNT);
    m_state.spinner->setId(kSpinnerId);
    m_state.spinner->allowLongPress(true);
    m_state.spinner->setSize(kSpinnerWidth, kSpinnerHeight);
    m_state.spinner->getLayoutParams()->setMargin(0, 0, 15, 0);
    m_state.spinner->getLayoutParams()->addRule(RULE_PARENT_RIGHT | RULE_CENTER_VERTICAL, row);
    // The arrows only report to the dialog. The amount is worked out in didSpinEvent and written
    // back to the spinner.
    m_state.spinner->setEventDelegate(new NumSpinDelegate(this));
    row->addChild(m_state.spinner, 0, 0, true);
    m_state.spinner->setSpinColor(kSpinColour);
}

void CFeedMainDialog::updataFeedDialog() {
    CDataPool& p = pool();
    // A missing spinner means that onCreate hasn't run or found no feed; fill and stock would be
    // null then too.
    if (!p.valueBaseFeedByType(m_state.feedType) || !m_state.spinner) return;
    const tag_user_feed* held = p.m_packageInfo.valueFeedByType(m_state.feedType);
    // No record of the feed counts as a stock of 0. In that case feedObjId keeps its earlier
    // value.
    const uint32_t stock = held ? held->uNum : 0;
    if (held) m_state.feedObjId = held->uObjID;
    const tag_user_info& ranch = p.getCurUserInfo();
    const unsigned space = room(ranch.uFeedMax, ranch.uFeedNum, stock);
    m_state.fill->setCaption(std::to_string(ranch.uFeedNum) + "/" + std::to_string(ranch.uFeedMax));
    m_state.stock->setCaption(std::to_string(stock));
    // The start amount goes to the spinner and to m_state separately: the first is what the player
    // sees, the second is what gets poured. The maximum must be renewed with it, because the next
    // step up is limited by it.
    const int start = startAmount(space, p.getShownRanch() == WHOSE_FRIEND_RANCH);
    m_state.spinner->setSpinNum(start);
    m_state.amount = start;
    m_state.maximum = space;
    m_state.hint->setText(getErrStr(stock > 0 ? TEXT_HINT : TEXT_HINT_NO_FEED));
    // Buy mode depends on the stock alone. With feed held and a full trough the button still
    // pours, and a click then brings the message that the trough is full.
    m_state.buyMode = stock == 0;
    m_state.action->setTextureId(m_state.buyMode ? kBuyTexture : kPourTexture, std::string());
}

void CFeedMainDialog::didSpinEvent(SpinFrame* spinner, int act) {
    // The new amount is computed from m_state, not read from the spinner, which is only updated
    // afterwards and may be null.
    m_state.amount = act == kSpinDecrease ? decreased(m_state.amount) : increased(m_state.amount, m_state.maximum);
    if (spinner) spinner->setSpinNum(m_state.amount);
}

void CFeedMainDialog::processButton(e_feed_btn_type kind) {
    if (kind == FEED_BTN_CLOSE) {
        // Closing only hides the dialog; its views and state stay.
        setVisible(false);
        return;
    }
    if (kind != FEED_BTN_ACTION) return;
    if (!m_state.buyMode) {
        addBaseFeed();
        return;
    }
    // The shop's feeds at the normal feed itself: the held feed's id is none when
    // nothing is held.
    const tag_base_feed* feed = pool().valueBaseFeedByType(m_state.feedType);
    // Hidden before the shop opens, so that the dialog doesn't stay up in front of it. A feed
    // missing from the base data sends id 0.
    setVisible(false);
    NavigateAction::showShopById(SHOP_ACT_FEED, feed ? feed->Id : 0, nullptr);
}

// Sends the chosen amount after checks made on the client; the dialog stays open until the reply
// comes.
void CFeedMainDialog::addBaseFeed() {
    if (m_state.amount == 0) {
        // A maximum of 0 means no room here: with an empty stock processButton takes the shop path
        // and doesn't call this method.
        showErrCode(m_state.maximum != 0 ? TEXT_NOTHING_CHOSEN : TEXT_TROUGH_FULL);
        return;
    }
    CDataPool& p = pool();
    GoodsActionRequest* request = nullptr;
    if (p.getShownRanch() == WHOSE_OWN_RANCH) {
        request = new GoodsActionRequest(WHOSE_OWN_RANCH, p.m_myUserInfo.uUserID);
    } else {
        // A friend may be above the player's level by less than the margin. At level 20 with a
        // margin of 5, a friend of level 24 can be fed and one of level 25 is refused. Both sides
        // are widened to 64 bits, so the signed margin isn't mixed into unsigned arithmetic.
        const int margin = p.getParam(CDataPool::PARAM_FEED_LEVEL_GAP);
        if (static_cast<int64_t>(p.m_fridUserInfo.uLevel) >= static_cast<int64_t>(p.m_myUserInfo.uLevel) + margin) {
            mainrules::toast(getFmtStr(TEXT_FRIEND_TOO_HIGH, margin));
            return;
        }
        request = new GoodsActionRequest(WHOSE_FRIEND_RANCH, p.m_fridUserInfo.uUserID);
    }
    // Set before the request starts, so the reply has a receiver. The delegate holds no pointer to
    // the dialog, which may be gone by the time the reply arrives.
    request->setDelegate(new AddBaseFeedDelegate());
    request->startAddBaseFeed(static_cast<unsigned>(m_state.amount), 0, false);
}

// Only the experience goes into the toast; the poured amount is ignored. The state is refilled
// from the pool before hiding, so the next showing doesn't begin with the amount just poured.
void CFeedMainDialog::didAddFeedEvent(unsigned, unsigned exp) {
    std::string text;
    makeDscpStr(text, static_cast<int>(exp), 0, 0, getErrStr(TEXT_POURED).c_str(), nullptr);
    mainrules::toast(text);
    updataFeedDialog();
    setVisible(false);
}

void CFeedListener::mouseClicked(const CUIMouseEvent&) { m_pDialog->processButton(m_eKind); }

void NumSpinDelegate::didIncrEvent(SpinFrame* spinner) { m_pDialog->didSpinEvent(spinner, 0); }

void NumSpinDelegate::didDecrEvent(SpinFrame* spinner) { m_pDialog->didSpinEvent(spinner, kSpinDecrease); }

// The manager, the content view or the dialog may be missing when the reply comes; the reply is
// then dropped without a toast. The dynamic_cast also turns away a view of another class under the
// same id.
void AddBaseFeedDelegate::didAddBaseFeed(e_whose_ranch, unsigned int num, unsigned int exp) {
    CUIManager* ui = CUIManager::peekInstance();
    CView* content = ui ? ui->getContentView() : nullptr;
    auto* dialog = dynamic_cast<CFeedMainDialog*>(content ? content->getChildViewById(NavigateAction::VIEW_ID_FEED_DIALOG)
                                                          : nullptr);
    if (dialog) dialog->didAddFeedEvent(num, exp);
}

} // namespace GEngine
