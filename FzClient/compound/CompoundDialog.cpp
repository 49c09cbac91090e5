/*
 * Pages through the recipes for the player's level and composes the one shown. m_info holds the
 * page, the recipe count and the product's icon, colour and text: getDialogInfo fills in the
 * product from the data pool and updateDialog copies it into the views, so after a page change
 * they must run in that order. Composing can end in a detail box, a request or an offer to buy the
 * tool. CompoundDelegate takes the request's reply and refreshes the dialog if it is still there.
 */
#include "FzClient/compound/CompoundDialog.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/animalList/AtlasRules.h"
#include "FzClient/compound/CompoundDetailDialog.h"
#include "FzClient/compound/CompoundGridFrame.h"
#include "FzClient/compound/CompoundRules.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/IAnimalBarScreens.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

constexpr int kTitleWidth = 320;
constexpr int kTitleHeight = 32;
constexpr int kSpinnerWidth = 120;
constexpr int kArrowSize = 64;
constexpr int kComposeWidth = 80;
constexpr int kComposeHeight = 32;
constexpr int kResultBoardSize = 128;
constexpr int kResultIconSize = 48;
constexpr int kBadgeSize = 20;
constexpr int kResultTextWidth = 100;
constexpr int kResultTextHeight = 20;
constexpr int kResultTextStyle = 9;
constexpr int kFont = 10;
// The shortfall box has no view id of its own.
constexpr int kShortfallBoxId = -1;

CDataPool* pool() { return CDataPool::getInsance(); }

// Does nothing when no box is handed back.
void showDetail(const std::string& title, const std::string& body) {
    if (CompoundDetailDialog* box = NavigateAction::createCompoundDetailDialog()) box->showDialog(title, body);
}

} // namespace

// The grid is made here and not in onCreate, since updateDialog calls it even while the other
// views are still missing.
CompoundDialog::CompoundDialog() : m_pGrid(new CompoundGridFrame()) {}

void CompoundDialog::onCreate() {
    setPassThrough(true);
    CView* board = dialogparts::addBoard(this, kBoardWidth, kBoardHeight);
    m_pTitle = dialogparts::addTitle(board, kTitleWidth, kTitleHeight, RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, 0, 0);
    m_pTitle->setText(getErrStr(kTitleText));
    m_pSpinner = dialogparts::addPageSpinner(board, kSpinnerWidth, 10, new CompoundSpinEventDelegate(this));

    m_pGrid->getLayoutParams()->setMargin(10, 10, 0, 0);
    m_pGrid->getLayoutParams()->addRule(RULE_PARENT_LEFT, board);
    m_pGrid->getLayoutParams()->addRule(RULE_BELOW, m_pTitle);
    board->addChild(m_pGrid, 0, 0, true);

    m_pArrow = new CView();
    m_pArrow->setSize(kArrowSize, kArrowSize);
    m_pArrow->setTextureId(kArrowTexture, std::string());
    m_pArrow->getLayoutParams()->setMargin(15, 70, 0, 0);
    m_pArrow->getLayoutParams()->addRule(RULE_RIGHT_OF, m_pGrid);
    m_pArrow->getLayoutParams()->addRule(RULE_BELOW, m_pTitle);
    board->addChild(m_pArrow, 0, 0, false);

    m_pCompose = dialogparts::addButton(board, kComposeTexture, dialogparts::kPressed, kComposeWidth, kComposeHeight,
                                        RULE_RIGHT_OF, m_pGrid, 10, 15, 0, 0);
    m_pCompose->getLayoutParams()->addRule(RULE_BELOW, m_pArrow);
    m_pCompose->setId(kComposeId);

    m_pResultBoard = new CView();
    m_pResultBoard->setSize(kResultBoardSize, kResultBoardSize);
    m_pResultBoard->setTextureId(kResultBoardTexture, std::string());
    // The arrow covers 15 to 79 pixels to the right of the grid, so with a margin of 80 the board
    // starts just past it.
    m_pResultBoard->getLayoutParams()->setMargin(80, 40, 0, 0);
    m_pResultBoard->getLayoutParams()->addRule(RULE_RIGHT_OF, m_pGrid);
    m_pResultBoard->getLayoutParams()->addRule(RULE_BELOW, m_pTitle);
    board->addChild(m_pResultBoard, 0, 0, true);

    // Stays hidden until updateDialog has an icon for it. It is a button because a click on it
    // opens the product's description.
    m_pResultIcon = dialogparts::addButton(m_pResultBoard, kCommButtonNone, dialogparts::kClosePressed,
                                           kResultIconSize, kResultIconSize, RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL,
                                           m_pResultBoard, 0, 30, 0, 0);
    m_pResultIcon->setId(kResultId);
    m_pResultIcon->setVisible(false);

    m_pResultBadge = new CView();
    m_pResultBadge->setSize(kBadgeSize, kBadgeSize);
    // The icon, 48 wide and centred in 128, spans 40 to 88. With a right margin of 40 the badge
    // ends at 88 as well, so it sits in the icon's top right corner.
    m_pResultBadge->getLayoutParams()->setMargin(0, 30, 40, 0);
    m_pResultBadge->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_PARENT_RIGHT, m_pResultBoard);
    m_pResultBadge->setVisible(false);
    m_pResultBoard->addChild(m_pResultBadge, 0, 0, false);

    m_pResultText = new CTextView(1);
    m_pResultText->setSize(kResultTextWidth, kResultTextHeight);
    m_pResultText->setFontSize(kFont);
    m_pResultText->setTextViewStyle(kResultTextStyle);
    m_pResultText->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, m_pResultBoard);
    m_pResultText->getLayoutParams()->addRule(RULE_BELOW, m_pResultIcon);
    m_pResultText->setVisible(false);
    m_pResultBoard->addChild(m_pResultText, 0, 0, false);

    m_pClose = dialogparts::addCloseButton(board);
    m_pClose->setId(kCloseId);
}

int CompoundDialog::onEvent(int msg, CView* src, int, int slide) {
    if (msg != UI_EVENT_CLICK || !src) return 0;
    // The buttons are tested before the swipe direction, so a swipe with one of them as its source
    // acts as a press and turns no page.
    if (src == m_pClose)
        hidenDialog();
    else if (src == m_pCompose)
        processCompound();
    else if (src == m_pResultIcon)
        processCompoundInfo();
    else if (slide == SWIPE_TO_RIGHT)
        processIncrPage();
    else if (slide == SWIPE_TO_LEFT)
        processDecrPage();
    return 0;
}

// Recipes are gathered anew on each call. When the level has none, a message is shown and the
// dialog's visibility stays as it was.
void CompoundDialog::showDialog() {
    uiStateReset();
    if (m_info.count == 0) {
        showErrCode(kNoRecipeText);
        return;
    }
    getDialogInfo();
    updateDialog();
    setVisible(true);
}

void CompoundDialog::hidenDialog() { setVisible(false); }

void CompoundDialog::uiStateReset() {
    CompoundData& recipes = pool()->m_compoundData;
    // The list has to be set for the player's level before its size is read below. Replacing
    // m_info also drops the former page and product.
    recipes.setCompoundInfoByLevel(static_cast<int>(pool()->m_myUserInfo.uLevel));
    m_info = CompoundDialogInfo();
    m_info.count = static_cast<int>(recipes.getCompoundSize());
}

// Pages count from 1 and recipes from 0, so page 3 shows the recipe at index 2. The result can be
// null, as on page 0, so callers check it.
const ComposeInfo* CompoundDialog::shownRecipe() const {
    if (m_info.page < 1) return nullptr;
    return pool()->m_compoundData.valueCompoundInfoByIndex(m_info.page - 1);
}

// Changes m_info only; the views show the new product after updateDialog.
void CompoundDialog::getDialogInfo() {
    const ComposeInfo* recipe = shownRecipe();
    // Nothing of another recipe's product stays.
    const compoundrules::Result result = recipe ? compoundrules::result(*recipe, *pool()) : compoundrules::Result();
    m_info.resultIcon = result.icon;
    m_info.resultColour = result.colour;
    m_info.resultText = result.text;
}

void CompoundDialog::updateDialog() {
    m_pGrid->updateCompoundGridFrame(m_info.page - 1);
    // Without a spinner onCreate has not run, and the views used below don't exist either.
    if (!m_pSpinner) return;
    m_pSpinner->setSpinText(dialogparts::pageText(static_cast<int>(m_info.page), m_info.count));
    m_pResultText->setVisible(!m_info.resultText.empty());
    m_pResultText->setText(m_info.resultText);
    // An icon of 0 means there is no picture: the button is hidden and its old texture left alone.
    // The badge below follows the same rule.
    m_pResultIcon->setVisible(m_info.resultIcon != 0);
    if (m_info.resultIcon != 0) m_pResultIcon->setTextureId(static_cast<int>(m_info.resultIcon), std::string());
    const int badge = atlasrules::colourBadgeTexture(static_cast<int>(m_info.resultColour));
    m_pResultBadge->setVisible(badge != 0);
    if (badge != 0) m_pResultBadge->setTextureId(badge, std::string());
}

void CompoundDialog::processIncrPage() { turnTo(compoundrules::nextPage(m_info.page, m_info.count)); }

void CompoundDialog::processDecrPage() { turnTo(compoundrules::prevPage(m_info.page, m_info.count)); }

// Both page steps end here. When the rules give back the current page, the lookup and the redraw
// are skipped.
void CompoundDialog::turnTo(unsigned page) {
    if (page == m_info.page) return;
    m_info.page = page;
    getDialogInfo();
    updateDialog();
}

// The grid's answer is tested first, then the recipe, then the tool. The request goes out only
// when all three allow it; otherwise the method ends in a box, a message or nothing.
void CompoundDialog::processCompound() {
    if (!m_pGrid->getCompoundtype()) {
        processShowDetailDialog();
        return;
    }
    const ComposeInfo* recipe = shownRecipe();
    if (!recipe) {
        showErrCode(kRecipeGoneText);
        return;
    }
    CDataPool* p = pool();
    if (compoundrules::toolHeld(*recipe, *p)) {
        auto* request = new RanchActRequest(p->getCurRanch(), p->getCurRanchId());
        // The delegate is given no pointer to this dialog, so a reply that comes after the dialog
        // is gone does not reach into it. It is set before the request is put to use in the next
        // call.
        request->setDelegate(new CompoundDelegate());
        request->CompoundMyFarm(static_cast<unsigned>(recipe->nId));
        return;
    }
    const tag_base_tool* tool = p->valueBaseToolById(static_cast<uint32_t>(recipe->nToolId));
    // A tool id without a base record ends the attempt with no message.
    if (!tool) return;
    // The box gets this dialog, the tool's id and the shop act along with its texts. Without the
    // screens object it can't be opened, and refuseScreen is called in its place.
    if (IAnimalBarScreens* screens = getAnimalBarScreens())
        screens->showBuyMessageDialog(getErrStr(kToolTitle), getFmtStr(kToolText, recipe->nToolCount, tool->Name),
                                      getErrStr(kToolButton), this, tool->Id, SHOP_ACT_TOOL);
    else
        NavigateAction::refuseScreen("shortfall box", kShortfallBoxId);
}

// The text is worked out on each call, so it follows what the pool holds at that moment.
void CompoundDialog::processShowDetailDialog() {
    const ComposeInfo* recipe = shownRecipe();
    if (!recipe) return;
    showDetail(getErrStr(kShortTitle), compoundrules::shortfallText(*recipe, *pool()));
}

// The text is the description from the product's base record; a product without one opens no box.
void CompoundDialog::processCompoundInfo() {
    const ComposeInfo* recipe = shownRecipe();
    if (!recipe) return;
    if (const tag_base_obj* object = pool()->valueBaseObjById(0, static_cast<uint32_t>(recipe->nResultId)))
        showDetail(getErrStr(kResultTitle), object->Dscp);
}

// The dialog is looked up by view id when the reply arrives. dynamic_cast gives null for a missing
// view or one of another type, and then just the toast is shown.
void CompoundDelegate::didCompound(const char* text) {
    dialogparts::hideWaitingView();
    dialogparts::toast(text ? text : "");
    auto* dialog = dynamic_cast<CompoundDialog*>(dialogparts::findContentView(NavigateAction::VIEW_ID_COMPOUND));
    // The page and the product in m_info stay as they are; the grid is updated for the same
    // recipe.
    if (dialog) dialog->updateDialog();
}

} // namespace GEngine
