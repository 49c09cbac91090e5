/*
 * Rebuilds the weather panel from the data pool and carries out its buttons.
 * createSetWeatherDialog runs on creation, on each later showing and after a cube reply; it
 * empties the frame and makes board, texts and buttons again. Each button's SetWeatherListener
 * acts by kind: hide the panel, open the store at the weather tool or send the cube request.
 * SetWeatherDelegate keeps no pointer to the panel but finds it through the info centre, so the
 * reply may come after the panel is gone.
 */
#include "FzClient/dialog/SetWeatherDialog.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/animalList/DialogParts.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/MainFrameHelper.h"
#include "FzClient/messFrame/CMessFrame.h"
#include "FzClient/protocol/GoodsActionRequest.h"
#include "FzCore/base/ITimeSource.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

// The order must match the enum values: BTN_CLOSE is 2 and so takes the third texture.
constexpr int kButtonTextures[3] = {8146, 8131, 8125};  // by e_button

CMessFrame* infoCentre() { return dynamic_cast<CMessFrame*>(MainFrameHelper::contentChild(NavigateAction::VIEW_ID_MESS)); }

CTextView* weatherText(CView* board, int id, int h, int top) {
    CTextView* text = new CTextView(-1);
    text->setId(id);
    text->setSize(300, h);
    text->setAlpha(0.0f);
    text->setTextColor(SetWeatherDialog::kTextColour);
    text->getLayoutParams()->setMargin(0, top, 0, 0);
    text->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, board);
    board->addChild(text, 0, 0, false);
    return text;
}

} // namespace

SetWeatherDialog::SetWeatherDialog() : m_eWhose(CDataPool::getInsance()->getShownRanch()) {}

// Both operands are widened before the sum: 4,000,000,000 + 500,000,000 would wrap in 32 bits. The
// result isn't clamped: from 1000 with period 600, it is 100 at 1500 and -100 at 1700.
long long SetWeatherDialog::secondsLeft(uint32_t from, uint32_t period, long long now) {
    return static_cast<long long>(from) + static_cast<long long>(period) - now;
}

void SetWeatherDialog::onCreate() {
    setModal(true);
    createSetWeatherDialog();
}

// Before creation the build is left to onCreate. Afterwards it comes ahead of CFrame::setVisible,
// so the panel appears with current content; hiding leaves the old content in place until the next
// showing.
void SetWeatherDialog::setVisible(bool visible) {
    if (visible && isCreated()) createSetWeatherDialog();
    CFrame::setVisible(visible);
}

// Buttons are chained from right to left. Without a neighbour the button sits at the board's lower
// right corner; otherwise it stands 20 to the left of rightOf, which must already be on the board.
CButton* SetWeatherDialog::addButton(CView* board, int kind, int texture, CView* rightOf) {
    CButton* b = makeCommButton(kButtonIdBase + kind, texture, NavigateAction::kCommPressedTexture, PRESSED_OVER);
    b->setSize(80, 32);
    CUIRelativeLayoutParams* lp = b->getLayoutParams();
    if (rightOf) {
        lp->setMargin(0, 0, 20, 20);
        lp->addRule(RULE_LEFT_OF, rightOf);
        lp->addRule(RULE_PARENT_BOTTOM, board);
    } else {
        lp->setMargin(0, 0, 35, 20);
        lp->addRule(RULE_PARENT_RIGHT | RULE_PARENT_BOTTOM, board);
    }
    b->addMouseListener(new SetWeatherListener(this, kind));
    board->addChild(b, 0, 0, true);
    return b;
}

// Each call drops all child views, so pointers taken earlier from getLine, getDscp or getButton
// must be fetched again.
void SetWeatherDialog::createSetWeatherDialog() {
    GENGINE_ASSERT_GAME_LOCK();
    // Everything below goes: the members are made again here.
    removeAllChilds();
    m_pLine = nullptr;
    m_pDscp = nullptr;
    CDataPool* pool = CDataPool::getInsance();
    const tag_base_scene_info* weather = pool->valueBaseSceneById(pool->getCurUserInfo().uWthID);
    const tag_scene_info& scene = pool->getCurSceneInfo();

    CView* board = dialogparts::addBoard(this, kBoardWidth, kBoardHeight);
    board->setAlpha(1.0f);
    CStatic* title = new CStatic();
    title->setId(kTitleId);
    title->setSize(kBoardWidth, 32);
    title->setStyle(STATIC_TEXT_CENTER);
    title->setFontColor(kTextColour);
    title->setAlpha(0.0f);
    title->setCaption(getErrStr(TEXT_TITLE));
    title->getLayoutParams()->setMargin(0, 4, 0, 0);
    title->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, board);
    board->addChild(title, 0, 0, false);

    // The line ends at 50 + 32 = 82, the description runs from 90 to 186, and the buttons start at
    // 240 - 20 - 32 = 188. A change to one height has to respect the other rows.
    m_pLine = weatherText(board, kLineId, 32, 50);
    m_pDscp = weatherText(board, kDscpId, 96, 90);
    m_pDscp->setTextViewStyle(6);
    // Without a base record for the weather both texts stay empty, but the panel and its buttons
    // are still built.
    if (weather) {
        // The clock gives milliseconds while WthFrom and WthPeriod are used as seconds.
        const long long now = static_cast<long long>(getTimeSource()->wallMs() / 1000);
        std::string age;
        CDataPool::TimetoNow(secondsLeft(scene.WthFrom, scene.WthPeriod, now), age);
        m_pLine->setText(getFmtStr(TEXT_LINE, weather->Name, age));
        m_pDscp->setText(getFmtStr(TEXT_DSCP, weather->Dscp));
    }

    // On the 360 wide board, close starts at 360 - 35 - 80 = 245, call at 145 and the cube at 45.
    // The optional cube comes last in the chain, so leaving it out opens no gap between the
    // others.
    CButton* close = addButton(board, BTN_CLOSE, kButtonTextures[BTN_CLOSE], nullptr);
    CButton* call = addButton(board, BTN_CALL, kButtonTextures[BTN_CALL], close);
    if (scene.pWeather && scene.pWeather->Para1 != 0) addButton(board, BTN_CUBE, kButtonTextures[BTN_CUBE], call);
    setLayoutPending(true);
}

// Null when the current build has no such button, as with BTN_CUBE when the weather doesn't allow
// it.
CButton* SetWeatherDialog::getButton(int kind) const {
    return dynamic_cast<CButton*>(const_cast<SetWeatherDialog*>(this)->findViewById(kButtonIdBase + kind));
}

// The store is checked before sending, so a player without a cube gets a message and no request is
// made. The panel stays open and is rebuilt on the reply.
void SetWeatherDialog::processTeastWeather() {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool* pool = CDataPool::getInsance();
    if (!pool->m_packageInfo.valuePackElementById(PACK_ACT_TOOL, kCubeItem)) {
        showErrCode(TEXT_NO_CUBE);
        return;
    }
    const e_whose_ranch whose = pool->getShownRanch();
    auto* request = new GoodsActionRequest(whose, pool->getCurRanchId());
    request->setDelegate(new SetWeatherDelegate());
    request->startCubeWeather();
}

// The tool is searched by type, and its own id then selects it in the store. The panel hides only
// when a tool was found.
void SetWeatherDialog::processCallWeather() {
    GENGINE_ASSERT_GAME_LOCK();
    const tag_user_tool* tool = CDataPool::getInsance()->m_packageInfo.valueToolByType(kWeatherToolType);
    if (!tool) {
        showErrCode(TEXT_NO_TOOL);
        return;
    }
    NavigateAction::showPackById(PACK_ACT_TOOL, tool->uObjID, infoCentre());
    setVisible(false);
}

void SetWeatherListener::mouseClicked(const CUIMouseEvent&) {
    switch (m_nKind) {
    case SetWeatherDialog::BTN_CUBE: m_pDialog->processTeastWeather(); break;
    case SetWeatherDialog::BTN_CLOSE: m_pDialog->setVisible(false); break;
    case SetWeatherDialog::BTN_CALL: m_pDialog->processCallWeather(); break;
    default: break;
    }
}

void SetWeatherDelegate::didCubeWeather() {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool* pool = CDataPool::getInsance();
    const bool own = pool->isInSelfRanch();
    showErrCode(own ? SetWeatherDialog::TEXT_CUBE_OWN : SetWeatherDialog::TEXT_CUBE_VISITED);
    // The friend's steal flag goes now, before the next pull of that ranch.
    pool->m_fridUserInfo.IsSteal = 0;
    // The steal flag is already cleared here, so that step doesn't depend on the info centre being
    // open. A hidden panel is rebuilt too, without being shown.
    CMessFrame* centre = infoCentre();
    if (!centre) return;
    centre->updataFormInfo();
    if (auto* panel = dynamic_cast<SetWeatherDialog*>(centre->getChildViewById(NavigateAction::VIEW_ID_WEATHER)))
        panel->createSetWeatherDialog();
}

} // namespace GEngine
