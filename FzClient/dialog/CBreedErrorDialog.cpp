/*
 * Offers a way out when breeding or ligation was refused for want of an item. showDialog stores
 * the refusal code, updataDialog counts the held items and picks the texts, and the OK button acts
 * on the code and on those stored counts. Re-breeding with the item in hand sends a request whose
 * delegate hides the dialog when the reply comes; the other paths lead to the store or the shop
 * and hide it at once.
 */
#include "FzClient/dialog/CBreedErrorDialog.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/ControlParts.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/dialog/NoticeViews.h"
#include "FzClient/mainFrame/AnimalBarRules.h"
#include "FzClient/protocol/GoodsActionRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

using namespace noticeviews;

constexpr int kTitleWidth = 140;
constexpr int kTitleHeight = 32;
constexpr int kBodyWidth = 220;
constexpr int kBodyHeight = 80;
constexpr int kBodyTop = 10;
constexpr int kButtonSide = 40;
constexpr int kButtonTop = 8;
constexpr int kBaseTools = 3;

CDataPool& pool() { return *CDataPool::getInsance(); }

// One row of the filling table: the item that lifts the refusal, and the texts
// with it held, with only the fallback held, and with neither.
struct Case {
    unsigned code;
    uint32_t needed;
    int heldBody;
    int fallbackBody;
    int noneBody;
};

const Case* caseOf(unsigned code) {
    using D = CBreedErrorDialog;
    // For the two breeding refusals the text shown with the item held has the same number as the
    // code. The ligation row has 0 there because updataDialog hides the dialog before that text
    // would be used.
    static const Case kCases[] = {
        {D::CODE_CANNOT_BEAR, D::ITEM_REBEAR, D::CODE_CANNOT_BEAR, D::TEXT_BEAR_FALLBACK, D::TEXT_BEAR_NONE},
        {D::CODE_MALE_CANNOT_BEAR, D::ITEM_REBEAR_MALE, D::CODE_MALE_CANNOT_BEAR, D::TEXT_MALE_FALLBACK,
         D::TEXT_MALE_NONE},
        {D::CODE_NO_LIGATION, D::ITEM_LIGATION, 0, D::TEXT_LIGATION_FALLBACK, D::TEXT_LIGATION_NONE},
    };
    for (const Case& c : kCases)
        if (c.code == code) return &c;
    return nullptr;
}

} // namespace

CBreedErrorDialog::CBreedErrorDialog()
    : m_pTitle(makeTitle(kTitleWidth, kTitleHeight)), m_pBody(makeBody(kBodyWidth, kBodyHeight)),
      m_pOk(makeButton(ID_OK, kOk, kPressed)), m_pCancel(makeButton(ID_CANCEL, kCancel, kPressed)) {}

CBreedErrorDialog::~CBreedErrorDialog() { deleteLooseParts(m_pTitle, m_pBody, m_pOk, m_pCancel); }

void CBreedErrorDialog::onCreate() {
    makePanel(this, kWidth, kHeight);
    placeTitledPair(this, m_pTitle, m_pBody, kBodyTop, m_pOk, m_pCancel, kButtonSide, kButtonTop);
}

int CBreedErrorDialog::onEvent(int type, CView* sender, int, int) {
    return clickPair(type, sender, m_pOk, m_pCancel, [this] { processOK(); }, [this] { hidenDialog(); });
}

void CBreedErrorDialog::showDialog(unsigned code) {
    GENGINE_ASSERT_GAME_LOCK();
    // The texts of 36021 exist only while the male items are open.
    if (code == CODE_MALE_CANNOT_BEAR && !animalbar::maleItemsOpen()) {
        showErrCode(TEXT_MALE_CLOSED);
        return;
    }
    // updataDialog sets at most one of the two counts, so both start at 0; one left from an
    // earlier showing would send the OK button down the wrong path.
    m_neededHeld = 0;
    m_fallbackHeld = 0;
    m_code = code;
    setVisible(true);
    bringToTop();
    // Filling comes after showing because it may hide the dialog again, when the ligation item is
    // held; in the other order the dialog would stay up.
    updataDialog();
}

void CBreedErrorDialog::updataDialog() {
    GENGINE_ASSERT_GAME_LOCK();
    const Case* c = caseOf(m_code);
    if (!c) return;
    if (m_code == CODE_MALE_CANNOT_BEAR && !animalbar::maleItemsOpen()) return;
    const unsigned needed = animalbar::heldTools(c->needed);
    const unsigned fallback = animalbar::heldTools(ITEM_FALLBACK);
    if (needed > 0 && m_code == CODE_NO_LIGATION) {
        // The ligation buttons send it themselves when the item is held.
        hidenDialog();
        return;
    }
    int title = TEXT_TITLE;
    int body = c->noneBody;
    // The needed item goes before the fallback. For code 36019, two of item 13501 give body 36019
    // and m_neededHeld 2; none of it but one 11140 gives body 53198 and m_fallbackHeld 1; neither
    // gives title 41045 with body 53197.
    if (needed > 0) {
        m_neededHeld = static_cast<int>(needed);
        body = c->heldBody;
    } else if (fallback > 0) {
        m_fallbackHeld = static_cast<int>(fallback);
        body = c->fallbackBody;
    } else {
        title = TEXT_TITLE_NONE;
    }
    m_pTitle->setText(getErrStr(title));
    m_pBody->setText(getErrStr(body));
}

void CBreedErrorDialog::hidenDialog() { setVisible(false); }

void CBreedErrorDialog::processOK() {
    if (m_code == CODE_CANNOT_BEAR || m_code == CODE_MALE_CANNOT_BEAR)
        processReBear();
    else if (m_code == CODE_NO_LIGATION)
        processLigation();
}

void CBreedErrorDialog::openFallback() {
    // Uses the count taken when the dialog was filled, not a fresh one.
    if (m_fallbackHeld > 0)
        NavigateAction::showPackById(PACK_ACT_TOOL, ITEM_FALLBACK, this);
    else
        NavigateAction::showShopById(SHOP_ACT_TOOL, ITEM_FALLBACK, this);
    hidenDialog();
}

void CBreedErrorDialog::processReBear() {
    GENGINE_ASSERT_GAME_LOCK();
    // Without the needed item there is nothing to send, so the player is led to item 11140
    // instead.
    if (m_neededHeld <= 0) {
        openFallback();
        return;
    }
    CDataPool& p = pool();
    const e_whose_ranch whose = p.getCurRanch();
    const int picked = p.getAnimalData(whose).getPickAnimalId();
    uint32_t animalId = 0;
    int sex = 0;
    // Looked up afresh: the picked animal may have gone since the dialog showed.
    if (picked < 0 || !p.visitAnimal(whose, static_cast<uint32_t>(picked), [&](Animal& a) {
            animalId = a.uID;
            sex = a.nSex;
        }))
        return;
    // The item follows the sex of the animal found now, not the code the dialog was opened with:
    // sex 0 takes 13501, any other 13502.
    const uint32_t item = sex == 0 ? ITEM_REBEAR : ITEM_REBEAR_MALE;
    auto* request = new GoodsActionRequest(whose, p.getCurRanchId(whose));
    request->setDelegate(new CBreedErrorDelegate());
    if (whose == WHOSE_OWN_RANCH)
        request->ReBear(item, animalId);
    else
        request->FriendReBear(item, animalId);
}

// The dialog does not stay up for ligation with the item held, so the OK button only has to lead
// to item 11140.
void CBreedErrorDialog::processLigation() { openFallback(); }

void CBreedErrorDelegate::didReBear(unsigned int exp, unsigned int objId) {
    GENGINE_ASSERT_GAME_LOCK();
    // The dialog is looked up by its id because the delegate holds no pointer to it; if none is
    // found, the reward still shows.
    if (auto* dialog = findDialog<CBreedErrorDialog>(CBreedErrorDialog::kViewId)) dialog->hidenDialog();
    std::string prefix;
    // An object id without a base record leaves the prefix empty, and the reward text is then made
    // without a tool name.
    if (const tag_base_obj* tool = pool().valueBaseObjById(kBaseTools, objId))
        prefix = getFmtStr(CBreedErrorDialog::TEXT_REWARD_PREFIX, tool->Name);
    animalbar::rewardBox(exp, animalbar::rewardText(static_cast<int>(exp), 0, prefix));
}

} // namespace GEngine
