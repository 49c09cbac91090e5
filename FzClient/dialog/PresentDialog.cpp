/*
 * Takes a gift from the question to the server's reply. showDialog stores the item id, kind and
 * count, and the later steps look the item up again in the package through item(). onEvent sends
 * OK to processOK, which checks the conditions and starts a request, and cancel to hidenDialog.
 * The reply reaches PresentDelegate, which passes it to didGiftObj for the toast and the hiding.
 */
#include "FzClient/dialog/PresentDialog.h"

#include "FzClient/commctrl/ControlParts.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/dialog/NoticeViews.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/protocol/GoodsActionRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

using namespace noticeviews;

constexpr int kTitleWidth = 320;
constexpr int kTitleHeight = 32;
constexpr int kTextWidth = 260;
constexpr int kTextHeight = 80;
constexpr int kButtonSide = 55;
constexpr int kButtonTop = 5;

CDataPool& pool() { return *CDataPool::getInsance(); }

// Read from the pool at each use, so the text, the level check and the request follow the friend
// record current at that moment.
const tag_user_info& friendInfo() { return pool().getCurUserInfo(WHOSE_FRIEND_RANCH); }

// An item without a base record gives an empty name, so callers can format their text without a
// null check.
std::string nameOf(const tag_base_pack_data& item) {
    const tag_base_obj* base = item.getBaseObj();
    return base ? base->Name : std::string();
}

} // namespace

PresentDialog::PresentDialog()
    : m_pTitle(makeTitle(kTitleWidth, kTitleHeight)), m_pText(makeBody(kTextWidth, kTextHeight)),
      m_pOk(makeButton(ID_OK, kOk, kPressedSmall)), m_pCancel(makeButton(ID_CANCEL, kCancel, kPressedSmall)) {}

PresentDialog::~PresentDialog() { deleteLooseParts(m_pTitle, m_pText, m_pOk, m_pCancel); }

void PresentDialog::onCreate() {
    makePanel(this, kWidth, kHeight);
    placeTitledPair(this, m_pTitle, m_pText, 0, m_pOk, m_pCancel, kButtonSide, kButtonTop);
    m_pTitle->setText(getErrStr(TEXT_TITLE));
}

int PresentDialog::onEvent(int type, CView* sender, int, int) {
    return clickPair(type, sender, m_pOk, m_pCancel, [this] { processOK(); }, [this] { hidenDialog(); });
}

const tag_base_pack_data* PresentDialog::item() const {
    return pool().m_packageInfo.valuePackElementById(m_kind, m_itemId);
}

void PresentDialog::showDialog(uint32_t itemId, e_package_act kind, unsigned count) {
    updateDialog(itemId, kind, count);
    setVisible(true);
    bringToTop();
}

// The three fields are set first because the overload without arguments reads them to find the
// item and build the text.
void PresentDialog::updateDialog(uint32_t itemId, e_package_act kind, unsigned count) {
    m_itemId = itemId;
    m_kind = kind;
    m_count = count;
    updateDialog();
}

void PresentDialog::updateDialog() {
    GENGINE_ASSERT_GAME_LOCK();
    const tag_base_pack_data* held = item();
    if (!held) return;
    std::string text = getFmtStr(TEXT_GIFT, nameOf(*held), m_count, friendInfo().strNick);
    // Items without a fee get the gift sentence alone. A fee of 3,000,000,000 for 2 pieces shows
    // 6,000,000,000, where 32 bits would wrap to 1,705,032,704.
    if (held->uFees > 0) {
        // The total in 64 bits: fee times count may not fit 32.
        const uint64_t total = static_cast<uint64_t>(held->uFees) * m_count;
        text += getFmtStr(TEXT_FEE, pool().getParam(kLevelParam), held->uFees, total);
    }
    m_pText->setText(text);
}

void PresentDialog::hidenDialog() { setVisible(false); }

// The checks run in the order gold, levels, count, and the first to fail shows its message and
// leaves the dialog open. Sending doesn't hide it either: didGiftObj does that on the reply.
void PresentDialog::processOK() {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool& p = pool();
    const tag_base_pack_data* held = item();
    const uint32_t fee = held ? held->uFees : 0;
    if (fee > 0) {
        const int64_t level = p.getParam(kLevelParam);
        // One piece's fee against the gold, as the server checks it.
        if (p.m_myUserInfo.uGold < fee) {
            showErrCode(TEXT_NO_GOLD);
            return;
        }
        // Both players must reach the level: with a limit of 10, a giver at 12 and a friend at 9
        // are refused.
        if (static_cast<int64_t>(p.m_myUserInfo.uLevel) < level || static_cast<int64_t>(friendInfo().uLevel) < level) {
            showLevelErr(TEXT_LEVEL, static_cast<int>(level));
            return;
        }
    }
    if (m_count == 0) {
        showErrCode(TEXT_NO_COUNT);
        return;
    }
    // The same id names the ranch the request is made for and the receiver of the gift.
    const uint32_t friendId = friendInfo().uUserID;
    auto* request = new GoodsActionRequest(WHOSE_FRIEND_RANCH, friendId);
    request->setDelegate(new PresentDelegate());
    request->startGiftObj(friendId, m_itemId, m_kind, m_count);
}

// The toast states the count from the reply, not m_count. Without the item there is no name to
// show, so the toast is left out, but the dialog still hides.
void PresentDialog::didGiftObj(e_package_act, unsigned, unsigned count) {
    GENGINE_ASSERT_GAME_LOCK();
    if (const tag_base_pack_data* held = item())
        mainrules::toast(getFmtStr(TEXT_GIVEN, nameOf(*held), count, friendInfo().strNick));
    hidenDialog();
}

// The waiting view goes first, so it is removed even when the dialog can't be found.
void PresentDelegate::didGiftObj(e_package_act kind, unsigned int objId, unsigned int num) {
    hideWaiting();
    if (auto* dialog = findDialog<PresentDialog>(PresentDialog::kViewId)) dialog->didGiftObj(kind, objId, num);
}

} // namespace GEngine
