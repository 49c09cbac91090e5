/*
 * Pages through the active atlas tasks, shows one at a time and claims its reward. The task data
 * lives in the data pool; the dialog keeps just the page, the page count and the id of the shown
 * task, and updateDialog draws from these. Showing starts with a reset to page 1, and the
 * spinner's steps change the page, then the id, then the view. Server answers arrive through the
 * two delegates, which look up the views they need by id instead of holding pointers. A claim
 * therefore moves the dialog on only once its answer has come.
 */
#include "FzClient/animalList/GraphTaskDialog.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/animalList/GraphTaskGrid.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/dialog/CMsgDialog.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

constexpr int kTitleWidth = 320;
constexpr int kTitleHeight = 32;
constexpr int kTextWidth = 180;
constexpr int kTextHeight = 90;
constexpr int kTextLines = 6;
constexpr int kFont = 10;
constexpr int kSecondFrom = 4;
constexpr int kSpinnerWidth = 120;

GraphTaskData& tasks() { return CDataPool::getInsance()->m_graphTaskData; }

// The atlas, when it exists.
CView* atlas() { return dialogparts::findContentView(NavigateAction::VIEW_ID_GENIUS_GRAPH); }

// A hidden atlas is left alone, so that it does not become modal while it is out of sight.
void atlasModalAgain() {
    CView* view = atlas();
    if (view && view->isVisible()) view->setModal(true);
}

// Null when no such view exists or it has another type, so an answer that arrives without a dialog
// is harmless to handle.
GraphTaskDialog* taskDialog() {
    return dynamic_cast<GraphTaskDialog*>(dialogparts::findContentView(NavigateAction::VIEW_ID_GRAPH_TASK));
}

} // namespace

// These three exist from construction, while the title, close button and spinner are null until
// onCreate; updateDialog therefore checks the title and spinner before using them.
GraphTaskDialog::GraphTaskDialog()
    : m_pReward(new CTextView(kTextLines)), m_pDescription(new CTextView(kTextLines)), m_pGrid(new GraphTaskGrid()) {}

void GraphTaskDialog::onCreate() {
    setPassThrough(true);
    CView* board = dialogparts::addBoard(this, kBoardWidth, kBoardHeight);
    m_pTitle = dialogparts::addTitle(board, kTitleWidth, kTitleHeight, RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, 0, 0);

    m_pGrid->getLayoutParams()->setMargin(10, 10, 0, 0);
    m_pGrid->getLayoutParams()->addRule(RULE_PARENT_LEFT, board);
    // The title must exist by now, as the grid and the description are placed below it.
    m_pGrid->getLayoutParams()->addRule(RULE_BELOW, m_pTitle);
    board->addChild(m_pGrid, 0, 0, true);

    const struct {
        CTextView* text;
        int id;
        int top;
        CView* below;
    } texts[] = {{m_pDescription, kDescriptionId, 20, m_pTitle}, {m_pReward, kRewardId, 0, m_pDescription}};
    for (const auto& t : texts) {
        t.text->setId(t.id);
        t.text->setSize(kTextWidth, kTextHeight);
        t.text->setFontSize(kFont);
        t.text->setTextViewStyle(CTextView::STYLE_MULTI_LINE | CTextView::STYLE_LEFT);
        t.text->setTextColor(dialogparts::kValueColour);
        t.text->set2ndColor(kSecondFrom, dialogparts::kValueNumberColour);
        t.text->getLayoutParams()->setMargin(0, t.top, 10, 0);
        t.text->getLayoutParams()->addRule(RULE_PARENT_RIGHT, board);
        t.text->getLayoutParams()->addRule(RULE_BELOW, t.below);
        board->addChild(t.text, 0, 0, true);
    }
    m_pSpinner = dialogparts::addPageSpinner(board, kSpinnerWidth, 10, new GraphSpinEventDelegate(this));
    m_pClose = dialogparts::addCloseButton(board);
    m_pClose->setId(kCloseId);
    m_pGrid->getClaimButton()->setId(kClaimId);
}

int GraphTaskDialog::onEvent(int msg, CView* src, int, int) {
    if (msg != UI_EVENT_CLICK || !src) return 0;
    // The reward and description are clickable too: a click opens the whole text, which may not
    // fit into the six lines here.
    if (src == m_pClose)
        hidenDialog();
    else if (src == m_pGrid->getClaimButton())
        processGetReward();
    else if (src == m_pReward)
        showTaskText(true);
    else if (src == m_pDescription)
        showTaskText(false);
    return 0;
}

void GraphTaskDialog::showDialog() {
    // The reset has to come before the drawing, since hiding keeps the page and task of the last
    // showing.
    uiStateReset();
    updateDialog();
    setVisible(true);
}

void GraphTaskDialog::hidenDialog() { setVisible(false); }

void GraphTaskDialog::uiStateReset() {
    m_nPage = 1;
    m_nPageCount = tasks().getActTaskSize();
    const tag_graph_task_info* first = tasks().valueActTaskInfoByIndex(0);
    // With no active task the id is 0, the page 1 and the page count 0.
    m_nTaskId = first ? first->ID : 0;
}

void GraphTaskDialog::updateDialog() {
    if (m_pSpinner) {
        // A single page needs no spinner, so it appears from two pages on, with a text such as
        // "1/2".
        m_pSpinner->setVisible(m_nPageCount >= 2);
        if (m_nPageCount >= 2) m_pSpinner->setSpinText(dialogparts::pageText(m_nPage, m_nPageCount));
    }
    // If the id is not among the active tasks, the texts stay as they were, but the grid is still
    // told the id.
    if (const tag_graph_task_info* task = tasks().valueActTaskInfoById(m_nTaskId)) {
        if (m_pTitle) m_pTitle->setText(task->Title);
        m_pReward->setText(getFmtStr(kRewardText, task->Award));
        m_pDescription->setText(getFmtStr(kDescriptionText, task->Dscp));
    }
    m_pGrid->updateGraphTaskGrid(m_nTaskId);
}

void GraphTaskDialog::showTaskOfPage() {
    if (const tag_graph_task_info* task = tasks().valueActTaskInfoByIndex(m_nPage - 1)) m_nTaskId = task->ID;
}

void GraphTaskDialog::processIncrPage() {
    if (m_nPage + 1 > m_nPageCount) return;
    ++m_nPage;
    showTaskOfPage();
    updateDialog();
}

void GraphTaskDialog::processDecrPage() {
    if (m_nPage <= 1) return;
    --m_nPage;
    showTaskOfPage();
    updateDialog();
}

// Whether a claim is possible, and for which task, both come from the grid, so the request matches
// the requirements on screen. Nothing changes in the dialog here; the delegate does that after the
// answer.
void GraphTaskDialog::processGetReward() {
    if (!m_pGrid->canClaim()) {
        showErrCode(kUnmetText);
        return;
    }
    CDataPool* pool = CDataPool::getInsance();
    auto* request = new RanchActRequest(WHOSE_OWN_RANCH, pool->getLoginUserId());
    request->setDelegate(new GetGraphTaskGiftDelegate());
    request->getGraphTaskGift(m_pGrid->getTaskId());
}

void GraphTaskDialog::processGetTaskGift() {
    // Counts on the claimed task having left the active list already, as the remaining size
    // decides between hiding and moving on.
    const int left = tasks().getActTaskSize();
    if (left == 0) {
        hidenDialog();
        return;
    }
    // On the last page there is no following task to move up, so the page steps back: page 3 of 3
    // with 2 left becomes page 2. On page 2 of 3 the number stays, and the task that moved into
    // that place is shown.
    if (m_nPage == m_nPageCount) m_nPage = left;
    m_nPageCount = left;
    if (const tag_graph_task_info* task = tasks().valueActTaskInfoByIndex(m_nPage - 1)) {
        m_nTaskId = task->ID;
        updateDialog();
    }
}

void GraphTaskDialog::showTaskText(bool award) {
    const tag_graph_task_info* task = tasks().valueGraphTaskInfoById(m_nTaskId);
    if (!task) return;
    if (CMsgDialog* box = NavigateAction::createMsgDialog())
        box->showMsgDialog(getErrStr(kWholeTextTitle), award ? task->Award : task->Dscp);
}

void GraphTaskDelegate::didGetGraphGraphTask() {
    dialogparts::hideWaitingView();
    // Done before the check for tasks, so that the atlas gets its modal state back even when it
    // stays on screen with just the toast.
    atlasModalAgain();
    if (tasks().getActTaskSize() == 0) {
        showErrCode(GraphTaskDialog::kNoTaskText);
        return;
    }
    // The atlas is hidden before the task dialog opens, because a visible modal atlas would
    // compete with a dialog that is not modal.
    if (CView* view = atlas()) view->setVisible(false);
    if (GraphTaskDialog* dialog = NavigateAction::createGraphTaskDialog()) dialog->showDialog();
}

void GraphTaskDelegate::didActFail() { atlasModalAgain(); }

void GetGraphTaskGiftDelegate::didGetGraphTaskGift(unsigned int exp, unsigned int gold, std::string& text) {
    dialogparts::hideWaitingView();
    std::string reward;
    makeDscpStr(reward, static_cast<int>(exp), static_cast<int>(gold), 0,
                getErrStr(GraphTaskDialog::kClaimedText).c_str(), text.c_str());
    dialogparts::toast(reward);
    // The toast comes first and does not depend on the dialog, so the player sees the reward even
    // if the dialog no longer exists.
    if (GraphTaskDialog* dialog = taskDialog()) dialog->processGetTaskGift();
}

} // namespace GEngine
