/*
 * Builds the info form of the ranch shown and fills it from CDataPool. onCreate creates the views
 * once, each placed relative to views made before it; updataFormInfo then rewrites all the
 * contents, and setVisible calls it whenever the form is shown. The own ranch and a visited one
 * share the same views and differ in the account line, two of the buttons and the taken display.
 * Taps end in onButton, which either sets the shared ExitCode::s_RetCode or opens a dialog.
 */
#include "FzClient/messFrame/FormInfoFrame.h"

#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/CTextFormat.h"
#include "FzClient/data/TextCodec.h"
#include "FzClient/dialog/PhotoSetDialog.h"
#include "FzClient/dialog/SetWeatherDialog.h"
#include "FzClient/mainFrame/CExpBarFrame.h"
#include "FzClient/mainFrame/CFrameProperty.h"
#include "FzClient/mainFrame/CLevelStarBar.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CClickBinding.h"

namespace GEngine {

constexpr int FormInfoFrame::kButtonTextures[];

namespace {

constexpr int kTextColour = 0x1D364A;

} // namespace

FormInfoFrame::FormInfoFrame() { setAlpha(0.0f); }

// A null left or top anchors the view to that edge of the frame, otherwise it goes right of or
// below the given view, with the margins measured from there. The anchors must therefore be
// created first, which fixes the order of calls in onCreate.
void FormInfoFrame::place(CView* view, int w, int h, CView* left, CView* top, int leftMargin, int topMargin) {
    view->setSize(w, h);
    if (CUIRelativeLayoutParams* lp = view->getLayoutParams()) {
        if (left)
            lp->addRule(RULE_RIGHT_OF, left);
        else
            lp->addRule(RULE_PARENT_LEFT, this);
        if (top)
            lp->addRule(RULE_BELOW, top);
        else
            lp->addRule(RULE_PARENT_TOP, this);
        lp->m_leftMargin = leftMargin;
        lp->m_topMargin = topMargin;
    }
    addChild(view, 0, 0, true);
}

CTextView* FormInfoFrame::text(int id, int w, int h, CView* left, CView* top, int leftMargin, int topMargin) {
    CTextView* view = new CTextView(1);
    view->setId(id);
    view->setAlpha(0.0f);
    // A default only; onCreate overrides it with kTextColour for the designation, account and
    // signature lines.
    view->setTextColor(0x000000);
    place(view, w, h, left, top, leftMargin, topMargin);
    return view;
}

CView* FormInfoFrame::picture(int id, int w, int h, CView* left, CView* top, int leftMargin, int topMargin) {
    CView* view = new CView();
    view->setId(id);
    view->setAlpha(1.0f);
    place(view, w, h, left, top, leftMargin, topMargin);
    return view;
}

// The kind both picks the picture and goes to onButton, so kButtonTextures has to follow the order
// of the BTN_ values used here.
CButton* FormInfoFrame::button(int id, int kind, CView* left, CView* top, int leftMargin) {
    CButton* b = makeCommButton(id, kButtonTextures[kind], NavigateAction::kCommPressedTexture, PRESSED_OVER);
    bindClick(b, [this, kind](const CUIMouseEvent&) { onButton(kind); });
    place(b, 64, 32, left, top, leftMargin, 5);
    return b;
}

void FormInfoFrame::onCreate() {
    // Falls back to kWidth while the frame has no size. The two stretching lines depend on it: at
    // w = 320 the account is 150 wide and ends at 18 + 130 + 5 + 150 = 303, and the signature is
    // 230 wide and ends at 312.
    const int w = getWidth() > 0 ? getWidth() : kWidth;
    m_pDesignation = text(ID_DESIGNATION, 130, 28, nullptr, nullptr, 18, 15);
    m_pAccount = text(ID_ACCOUNT, w - 170, 28, m_pDesignation, nullptr, 5, 15);
    for (CTextView* line : {m_pDesignation, m_pAccount}) {
        line->setFontSize(10);
        line->setTextColor(kTextColour);
        line->setTextViewStyle(6);
    }

    // Both photo and nick hang below the account line, so the rows beside the photo form their own
    // chain: nick, then experience bar, then property, while the weather row starts below the
    // photo.
    m_pPhoto = picture(ID_PHOTO, 64, 64, nullptr, m_pAccount, 18, 20);
    bindClick(m_pPhoto, [this](const CUIMouseEvent&) { onButton(BTN_PHOTO_VIEW); });
    m_pSex = picture(ID_SEX, 16, 16, m_pPhoto, m_pAccount, 14, 20);
    m_pNick = text(ID_NICK, 80, 20, m_pSex, m_pAccount, 4, 20);
    m_pNick->setFontSize(12);
    m_pStars = new CLevelStarBar();
    m_pStars->setId(ID_STARS);
    place(m_pStars, 48, 16, m_pNick, m_pAccount, 4, 20);

    m_pExp = new CExpBarFrame();
    m_pExp->setId(ID_EXP);
    place(m_pExp, 100, 20, m_pPhoto, m_pNick, 10, 4);
    m_pLevel = text(ID_LEVEL, 48, 20, m_pExp, m_pNick, 4, 4);
    m_pProperty = new CFrameProperty();
    m_pProperty->setId(ID_PROPERTY);
    place(m_pProperty, 170, 20, m_pPhoto, m_pExp, 0, 2);

    m_pWeatherIcon = picture(ID_WEATHER_ICON, 32, 32, nullptr, m_pPhoto, 34, 5);
    m_pWeatherName = text(ID_WEATHER_NAME, 80, 20, m_pWeatherIcon, m_pPhoto, 20, 11);
    // Animals and population stack to the right of the weather name; the signature hangs below the
    // population line, the lowest of this block.
    m_pAnimals = text(ID_ANIMALS, 96, 20, m_pWeatherName, m_pPhoto, 4, 5);
    m_pPopulation = text(ID_POPULATION, 96, 20, m_pWeatherName, m_pAnimals, 4, 2);

    m_pSignature = text(ID_SIGNATURE, w - 90, 28, nullptr, m_pPopulation, 82, 4);
    m_pSignature->setTextViewStyle(6);
    m_pSignature->setFontSize(10);
    m_pSignature->setTextColor(kTextColour);

    // Four buttons of 64 with margins of 18, 10, 10 and 10 end at 304.
    m_pPhotoBtn = button(ID_PHOTO_BUTTON, BTN_PHOTO, nullptr, m_pSignature, 18);
    CButton* weather = button(ID_WEATHER_BUTTON, BTN_WEATHER, m_pPhotoBtn, m_pSignature, 10);
    CButton* feedback = button(ID_FEEDBACK_BUTTON, BTN_FEEDBACK, weather, m_pSignature, 10);
    m_pNickBtn = button(ID_NICK_BUTTON, BTN_NICK, feedback, m_pSignature, 10);
}

void FormInfoFrame::setVisible(bool visible) {
    CFrame::setVisible(visible);
    // isCreated is tested here as well because updataFormInfo asserts the game lock before its own
    // test; showing the form before it is created thus does not need the lock.
    if (visible && isCreated()) updataFormInfo();
}

// Id 0 skips the lookup; it and an id missing from the table both end in the no-weather text.
std::string FormInfoFrame::weatherName(uint32_t weatherId) {
    if (weatherId != 0)
        if (const tag_base_scene_info* scene = CDataPool::getInsance()->valueBaseSceneById(weatherId))
            return scene->Name;
    return getErrStr(TEXT_NO_WEATHER);
}

void FormInfoFrame::updataFormInfo() {
    GENGINE_ASSERT_GAME_LOCK();
    // The child pointers used below are set in onCreate, so an earlier refresh has nothing to
    // fill.
    if (!isCreated()) return;
    CDataPool* pool = CDataPool::getInsance();
    const bool own = pool->isInSelfRanch();
    const tag_user_info& user = pool->getCurUserInfo();

    // In a visited ranch only the weather and feedback buttons remain.
    m_pPhotoBtn->setVisible(own);
    m_pNickBtn->setVisible(own);

    m_pDesignation->setText(user.strDesignation.empty() ? getErrStr(TEXT_NO_DESIGNATION)
                                                        : getFmtStr(TEXT_DESIGNATION, user.strDesignation));

    // The channel kNoAccountChannel hides the account line in any ranch.
    bool showAccount = pool->m_nChannel != kNoAccountChannel;
    if (showAccount && own) {
        std::string name;
        // The login account is converted from UTF-8 to GBK for display; if that fails, the line is
        // shown with an empty name rather than a half-converted one.
        if (!utf8ToGbk(pool->getLoginInfo().strAccount, name)) name.clear();
        m_pAccount->setText(getFmtStr(TEXT_ACCOUNT, name));
    } else if (showAccount) {
        // For a visited ranch the viewer's own level decides, not the host's: with the parameter
        // at 10, a level 9 player sees no account line. An empty text hides it too.
        showAccount = static_cast<long long>(pool->m_myUserInfo.uLevel) >= pool->getParam(kAccountLevelParam) &&
                      !user.L.empty();
        if (showAccount) m_pAccount->setText(getFmtStr(TEXT_ACCOUNT, user.L));
    }
    m_pAccount->setVisible(showAccount);

    m_pPhoto->setTextureId(static_cast<int>(user.uPhotoID), std::string());
    m_pPhoto->setVisible(true);
    // Only the value 1 gives the male picture; every other value gives the female one.
    m_pSex->setTextureId(user.uSex == 1 ? kSexMaleTexture : kSexFemaleTexture, std::string());
    m_pNick->setText(user.strNick);
    m_pLevel->setText(getFmtStr(TEXT_LEVEL, user.uLevel));
    m_pStars->SetPicture(static_cast<int>(user.uStar));

    AnimalData& animals = pool->getCurRanchAnimalData();
    m_pAnimals->setFontSize(10);
    m_pAnimals->setText(getFmtStr(TEXT_ANIMALS, animals.getAnimalSize(), kMaxAnimals));
    m_pPopulation->setFontSize(10);
    // The population is shown against the user's feed level, unlike the animal count above, whose
    // limit is the constant kMaxAnimals.
    m_pPopulation->setText(getFmtStr(TEXT_POPULATION, animals.getAnimalPopulation(), user.uFeedLevel));

    m_pProperty->SetParams(CTextFormat::format("%d", user.uGold), CTextFormat::format("%d", user.uQvB));
    if (own)
        m_pProperty->showTaken();
    else
        m_pProperty->hidenTaken();

    // A weather the table lacks keeps its icon; its name line says there is none.
    if (user.uWthID != 0)
        if (const tag_base_scene_info* scene = pool->valueBaseSceneById(user.uWthID))
            m_pWeatherIcon->setTextureId(static_cast<int>(scene->PngId), std::string());
    // Weather id 0 leaves the icon as it was too, so after a change of ranch only this line tells
    // that there is no weather.
    m_pWeatherName->setText(weatherName(user.uWthID));

    m_pSignature->setText(getFmtStr(TEXT_SIGNATURE, user.strSig1));
    m_pExp->updataExpBar(true);
    // Texts and visibility have changed above, so a new layout is requested once at the end.
    setLayoutPending(true);
}

// The first three kinds only leave a code in the static s_RetCode and open nothing here; a later
// tap overwrites it. An unknown kind does nothing.
void FormInfoFrame::onButton(int kind) {
    switch (kind) {
    case BTN_NICK: ExitCode::s_RetCode = ExitCode::RET_NICKNAME; break;
    case BTN_FEEDBACK: ExitCode::s_RetCode = ExitCode::RET_LEAVE_MESS_2; break;
    case BTN_PHOTO_VIEW: ExitCode::s_RetCode = ExitCode::RET_NO_SCREEN_28; break;
    case BTN_PHOTO:
        // obtain may give null, in which case the tap has no effect; the weather case works the
        // same way.
        if (auto* photo = NavigateAction::obtain<PhotoSetDialog>(NavigateAction::VIEW_ID_PHOTO_SET)) photo->setVisible(true);
        break;
    case BTN_WEATHER:
        if (auto* weather = NavigateAction::obtain<SetWeatherDialog>(NavigateAction::VIEW_ID_WEATHER))
            weather->setVisible(true);
        break;
    default: break;
    }
}

} // namespace GEngine
