/*
 * Lets the player choose a system kind as breeding partner and hands the result to whoever showed
 * the dialog. The list is given the details frame, so a selection in the list lands in m_pDetails,
 * and processOK reads the kind back from there. OK and cancel both hide the dialog and then call
 * their handler from setHandlers. The partner's sex comes from setAnimalSex, which has to be
 * called before OK for the new record to carry it.
 */
#include "FzClient/breedFrame/BreedDialog.h"

#include <memory>

#include "FzClient/breedFrame/BreedListFrame.h"
#include "FzClient/breedFrame/BreedViews.h"
#include "FzClient/breedFrame/CBreedItemState.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/commctrl/ControlParts.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {

constexpr int kButtonWidth = 64;
constexpr int kButtonHeight = 32;
constexpr int kTitleWidth = 150;
constexpr int kTitleHeight = 20;
constexpr int kFontSize = 12;

} // namespace

BreedDialog::BreedDialog()
    : m_pList(new BreedListFrame()), m_pDetails(new CBreedItemState()),
      m_pOk(makeCommButton(ID_OK, TEX_OK, TEX_PRESSED, PRESSED_OVER)),
      m_pCancel(makeCommButton(ID_CANCEL, TEX_CANCEL, TEX_PRESSED, PRESSED_OVER)), m_pTitle(new CTextView(1)) {
    setSize(kWidth, kHeight);
    setTextureId(TEX_BACKGROUND, std::string());
    setAlpha(1.0f);
    m_pList->setId(ID_LIST);
    m_pDetails->setId(ID_DETAILS);
    m_pList->setDetails(m_pDetails);
    m_pOk->setSize(kButtonWidth, kButtonHeight);
    m_pCancel->setSize(kButtonWidth, kButtonHeight);
    m_pTitle->setSize(kTitleWidth, kTitleHeight);
    m_pTitle->setFontSize(kFontSize);
    m_pTitle->setTextColor(0);
}

// The parts are made in the constructor but join the dialog in onCreate, so a dialog that was
// never created still holds them loose.
BreedDialog::~BreedDialog() { deleteLooseParts(m_pList, m_pDetails, m_pOk, m_pCancel, m_pTitle); }

void BreedDialog::onCreate() {
    using breedviews::placeAt;
    // Without a UI manager there is no content view to centre on, and the rule is left out.
    if (CUIManager* ui = CUIManager::peekInstance())
        getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, ui->getContentView());
    placeAt(this, m_pTitle, 16, 12);
    m_pTitle->setText(getErrStr(TEXT_TITLE));
    placeAt(this, m_pDetails, 12, 48);
    placeAt(this, m_pList, kWidth - BreedListFrame::kWidth - 8, 40, true);
    const int buttonsTop = 40 + BreedListFrame::kHeight + 10;
    // The middle of the list, whose right edge is 8 from the dialog's. OK ends 8 left of it and
    // cancel starts 8 right of it, a gap of 16.
    const int listCentre = kWidth - BreedListFrame::kWidth / 2 - 8;
    placeAt(this, m_pOk, listCentre - kButtonWidth - 8, buttonsTop, true);
    placeAt(this, m_pCancel, listCentre + 8, buttonsTop, true);
}

int BreedDialog::onEvent(int type, CView* sender, int, int) {
    if (type != UI_EVENT_CLICK || !sender) return 0;
    if (sender == m_pCancel)
        processCancle();
    else if (sender == m_pOk)
        processOK();
    return 0;
}

// Takes the sex of the animal already chosen, not the partner's own.
void BreedDialog::setAnimalSex(int sex) { m_partnerSex = sex == 0 ? 1 : 0; }

void BreedDialog::updataGridFrame() { m_pList->updataGridFrame(PAGE_ACT_REFRESH); }

void BreedDialog::hide() {
    setModal(false);
    setVisible(false);
}

void BreedDialog::processOK() {
    GENGINE_ASSERT_GAME_LOCK();
    const int64_t kindId = m_pDetails->getKindId();
    CDataPool* pool = CDataPool::getInsance();
    // A negative id means no selection and is tested before the cast, which would turn it into a
    // large unsigned id.
    const tag_base_animal_info* kind =
        kindId >= 0 ? pool->valueBaseAnimalById(static_cast<uint32_t>(kindId)) : nullptr;
    // Nothing selected (there are no system kinds): there is no record to make.
    if (!kind) return;
    auto record = std::make_unique<Animal>(CDataPool::getSceneMgr());
    // Points at the pool's own kind record rather than a copy of it.
    record->pKind = kind;
    record->nSex = m_partnerSex;
    record->uBaseID = kind->Id;
    // A negative MaxSeason would wrap in the unsigned field, so anything not above 0 becomes 0.
    record->uCurSeason = kind->MaxSeason > 0 ? static_cast<uint32_t>(kind->MaxSeason) : 0u;
    // The handler may show the dialog again: it is hidden first.
    hide();
    // Ownership passes to the handler; with none set, the record is deleted on return.
    if (m_chosen) m_chosen(std::move(record));
}

void BreedDialog::processCancle() {
    // Hidden before the handler runs, as in processOK.
    hide();
    if (m_cancelled) m_cancelled();
}

void BreedDialog::setHandlers(Chosen chosen, std::function<void()> cancelled) {
    m_chosen = std::move(chosen);
    m_cancelled = std::move(cancelled);
}

} // namespace GEngine
