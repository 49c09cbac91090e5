/*
 * Builds the atlas window from a title, a table of kinds, a detail panel and three buttons, and
 * refreshes them for one ranch. showDialog stores the ranch and calls updataDialog, which hands it
 * to the panel and the table before each redraws. Clicks arrive in onEvent and either close the
 * window or start one of two follow-ups, the task request or the variation list. Both follow-ups
 * first give up the modal state, and regainModal is the way back to it.
 */
#include "FzClient/animalList/CGeniusGraphDialog.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/animalList/AtlasRules.h"
#include "FzClient/animalList/CGeniusGraphList.h"
#include "FzClient/animalList/CGeniusGraphState.h"
#include "FzClient/animalList/DialogParts.h"
#include "FzClient/animalList/GraphTaskDialog.h"
#include "FzClient/animalList/GraphVariationDialog.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {

constexpr int kTitleWidth = 300;
constexpr int kTitleHeight = 20;
constexpr int kTableWidth = 190;
constexpr int kTableHeight = 220;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 32;

} // namespace

// The table and the panel exist from construction on, whereas the title and the buttons stay null
// until onCreate; this is why updataDialog tests only the latter for null.
CGeniusGraphDialog::CGeniusGraphDialog() : m_pList(new CGeniusGraphList()), m_pPanel(new CGeniusGraphState()) {}

void CGeniusGraphDialog::onCreate() {
    CView* board = dialogparts::addBoard(this, kBoardWidth, kBoardHeight);
    board->setId(kBoardId);
    m_pTitle = dialogparts::addTitle(board, kTitleWidth, kTitleHeight, RULE_PARENT_TOP | RULE_PARENT_LEFT, 20, 10);

    m_pList->setRowsNum(atlasrules::kRows);
    m_pList->setColomns(atlasrules::kColumns);
    // The table gets the same panel that this dialog refreshes and resets, so both work on one
    // selected kind.
    m_pList->setItemState(m_pPanel);
    m_pList->setSize(kTableWidth, kTableHeight);
    m_pList->getLayoutParams()->setMargin(10, 45, 0, 0);
    m_pList->getLayoutParams()->addRule(RULE_PARENT_LEFT | RULE_PARENT_TOP, board);
    board->addChild(m_pList, 0, 0, true);

    m_pPanel->getLayoutParams()->setMargin(0, 30, 30, 0);
    m_pPanel->getLayoutParams()->addRule(RULE_PARENT_RIGHT | RULE_PARENT_TOP, board);
    board->addChild(m_pPanel, 0, 0, false);

    m_pVariationBtn = dialogparts::addButton(board, kVariationTexture, dialogparts::kPressed, kButtonWidth,
                                             kButtonHeight, RULE_PARENT_RIGHT | RULE_PARENT_BOTTOM, board, 0, 0, 25, 15);
    m_pVariationBtn->setId(kVariationButtonId);
    // Placed relative to the variation button, which therefore has to be made first.
    m_pTaskBtn = dialogparts::addButton(board, kTaskTexture, dialogparts::kPressed, kButtonWidth, kButtonHeight,
                                        RULE_LEFT_OF, m_pVariationBtn, 0, 0, 10, 15);
    m_pTaskBtn->getLayoutParams()->addRule(RULE_PARENT_BOTTOM, board);
    m_pTaskBtn->setId(kTaskButtonId);
    m_pClose = dialogparts::addCloseButton(board);
    m_pClose->setId(kCloseId);
}

int CGeniusGraphDialog::onEvent(int msg, CView* src, int, int) {
    if (msg != UI_EVENT_CLICK || !src) return 0;
    if (src == m_pClose)
        hidenDialog();
    else if (src == m_pTaskBtn)
        processGraphTaskDialog();
    else if (src == m_pVariationBtn)
        processShowVariationDialog();
    return 0;
}

void CGeniusGraphDialog::showDialog(e_whose_ranch whose) {
    m_eWhose = whose;
    updataDialog();
    setModal(true);
    setVisible(true);
}

// Can be called again while the atlas is open: the panel is redrawn with the kind it already
// holds, so the selection survives a refresh. The ranch is set before each redraw, as the redraw
// would otherwise use the previous one.
void CGeniusGraphDialog::updataDialog() {
    CDataPool* pool = CDataPool::getInsance();
    const int score = pool->getAnimalData(m_eWhose).getCollectionScore();
    const bool own = m_eWhose == WHOSE_OWN_RANCH;
    if (m_pTitle)
        m_pTitle->setText(own ? getFmtStr(kOwnTitle, score)
                              : getFmtStr(kVisitedTitle, pool->getCurUserInfo(m_eWhose).strNick, score));
    // The atlas tasks belong to the own ranch, so a visit hides their button.
    if (m_pTaskBtn) m_pTaskBtn->setVisible(own);
    m_pPanel->setRanch(m_eWhose);
    m_pPanel->updataItemState(m_pPanel->getKindId());
    m_pList->setRanch(m_eWhose);
    m_pList->updateTableFrame();
}

void CGeniusGraphDialog::uiStateReset() {
    m_pList->uiSateReset();
    m_pPanel->uiStateReset();
}

// The reset comes with closing, so the next showDialog starts without the kind or page of the last
// ranch looked at.
void CGeniusGraphDialog::hidenDialog() {
    uiStateReset();
    setVisible(false);
}

void CGeniusGraphDialog::regainModal() {
    // The test matters when an answer arrives late: an atlas closed in the meantime must not
    // become modal while it is invisible.
    if (isVisible()) setModal(true);
}

void CGeniusGraphDialog::processGraphTaskDialog() {
    CDataPool* pool = CDataPool::getInsance();
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(true);
    setModal(false);
    const GraphTaskData& tasks = pool->m_graphTaskData;
    // A count never learnt is not a count to send.
    const int held = tasks.getGraphTaskNum();
    // The request carries the number of tasks already held and their check value; a held count of
    // -1 goes out as 0, where a plain cast to unsigned would send 4294967295.
    auto* request = new RanchActRequest(pool->getCurRanch(), pool->getCurRanchId());
    request->setDelegate(new GraphTaskDelegate());
    request->getGraphTask(held > 0 ? static_cast<unsigned>(held) : 0u, tasks.getCheck());
}

void CGeniusGraphDialog::processShowVariationDialog() {
    // Given up before the list opens, so that the list can be the modal one on top. If the list
    // cannot be made or showDialog returns false, the atlas takes the state back at once.
    setModal(false);
    GraphVariationDialog* list = NavigateAction::createGraphVariationDialog();
    if (!list || !list->showDialog(m_pPanel->getKindId(), this)) regainModal();
}

} // namespace GEngine
