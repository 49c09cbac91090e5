/*
 * Lets the user pick an avatar, previews it and submits it only on OK. A tap in the grid reaches
 * choose through UpdataPhotoState, which updates the preview and stores the id; close(true) then
 * sends the stored id, while close(false) just hides the dialog. The grid exists from
 * construction, before onCreate places it, so the destructor and setVisible can use it at any
 * time.
 */
#include "FzClient/dialog/PhotoSetDialog.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/animalList/DialogParts.h"
#include "FzClient/commctrl/CTitleBarFrame.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/dialog/PhotoGridFrame.h"
#include "FzClient/messFrame/InfoSetAction.h"
#include "FzCore/ui/CButton.h"

namespace GEngine {

namespace {

constexpr int kOkTexture = 8124;
constexpr int kCancelTexture = 8125;

} // namespace

PhotoSetDialog::PhotoSetDialog() : m_pGrid(new PhotoGridFrame()) {}

// The grid joins the dialog when it is built; one never built is still ours.
PhotoSetDialog::~PhotoSetDialog() {
    if (!m_pGrid->getParent()) m_pGrid->release();
}

void PhotoSetDialog::onCreate() {
    setModal(true);
    CView* board = dialogparts::addBoard(this, kWidth, kHeight);
    board->setAlpha(1.0f);
    m_pTitleBar = new CTitleBarFrame();
    m_pTitleBar->setId(kTitleId);
    m_pTitleBar->setSize(kWidth, 40);
    m_pTitleBar->setAlpha(0.0f);
    m_pTitleBar->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_PARENT_LEFT, board);
    m_pTitleBar->setTitle(getErrStr(kTitleText).c_str());
    // The title bar's close button acts as cancel: false means nothing is sent.
    m_pTitleBar->addCloseListener(new PhotoDialogCloseListener(this, false));
    board->addChild(m_pTitleBar, 0, 0, true);

    m_pGrid->setId(kGridFrameId);
    m_pGrid->setSize(220, 150);
    // The grid owns this delegate, which points back to the dialog that holds the grid.
    m_pGrid->setGridDataDelegate(new UpdataPhotoState(this));
    m_pGrid->getLayoutParams()->setMargin(0, 0, 10, 0);
    m_pGrid->getLayoutParams()->addRule(RULE_PARENT_RIGHT, board);
    m_pGrid->getLayoutParams()->addRule(RULE_BELOW, m_pTitleBar);
    board->addChild(m_pGrid, 0, 0, true);

    m_pPreview = new CView();
    m_pPreview->setId(kPreviewId);
    m_pPreview->setSize(64, 64);
    m_pPreview->getLayoutParams()->setMargin(0, 0, 6, 0);
    m_pPreview->getLayoutParams()->addRule(RULE_CENTER_VERTICAL, board);
    m_pPreview->getLayoutParams()->addRule(RULE_LEFT_OF, m_pGrid);
    board->addChild(m_pPreview, 0, 0, false);
    // Until something is tapped, the preview shows the photo the user has now.
    m_pPreview->setTextureId(static_cast<int>(CDataPool::getInsance()->getCurUserInfo().uPhotoID), std::string());

    // Places the pair evenly about the middle: OK runs from 96 to 32 left of it and cancel from 32
    // to 96 right of it, a gap of 64. The 96 is half that gap plus one button width, so it must
    // change with the button size.
    const int outer = kWidth / 2 - 96;
    // The first round makes OK and the second cancel; apply selects the id, picture, side,
    // listener and the member that keeps the button.
    for (bool apply : {true, false}) {
        CButton* b = makeCommButton(apply ? kOkId : kCancelId, apply ? kOkTexture : kCancelTexture,
                                    NavigateAction::kCommPressedTexture, PRESSED_OVER);
        b->setSize(64, 32);
        b->setFontSize(10);
        b->getLayoutParams()->setMargin(apply ? outer : 0, 10, apply ? 0 : outer, 0);
        b->getLayoutParams()->addRule(apply ? RULE_PARENT_LEFT : RULE_PARENT_RIGHT, board);
        b->getLayoutParams()->addRule(RULE_BELOW, m_pGrid);
        b->addMouseListener(new PhotoDialogCloseListener(this, apply));
        board->addChild(b, 0, 0, true);
        (apply ? m_pOk : m_pCancel) = b;
    }
}

void PhotoSetDialog::setVisible(bool visible) {
    CFrame::setVisible(visible);
    // Each hide, by close or by other code, takes a built grid back to page 1 for the next
    // showing.
    if (!visible && m_pGrid->isCreated()) m_pGrid->uiStateReset();
}

// Only remembers and previews the picture; the data pool is left as it is.
void PhotoSetDialog::choose(uint32_t pictureId) {
    if (m_pPreview) m_pPreview->setTextureId(static_cast<int>(pictureId), std::string());
    m_nChosen = pictureId;
}

void PhotoSetDialog::close(bool apply) {
    GENGINE_ASSERT_GAME_LOCK();
    if (apply) {
        CDataPool* pool = CDataPool::getInsance();
        // The ranch on show decides both the user id and the target passed to the action, so the
        // two belong together.
        const e_whose_ranch whose = pool->getShownRanch();
        InfoSetAction(pool->getCurUserInfo(whose).uUserID, whose).SetPhoto(m_nChosen);
    }
    setVisible(false);
}

void PhotoDialogCloseListener::mouseClicked(const CUIMouseEvent&) { m_pDialog->close(m_bApply); }

void UpdataPhotoState::didRecvPhotoSetGridData(unsigned, unsigned pictureId) { m_pDialog->choose(pictureId); }

} // namespace GEngine
