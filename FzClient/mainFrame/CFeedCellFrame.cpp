/*
 * Shows an item as a picture button with a count and, in one variant, a time text. The parts are
 * made in the constructor but become children only in onCreate, so until then the cell itself must
 * free them. Copy has to deal with both states, and it relies on the order in which onCreate adds
 * the children.
 */
#include "FzClient/mainFrame/CFeedCellFrame.h"

#include <string>

#include "FzClient/data/CTextFormat.h"
#include "FzClient/mainFrame/AnimalBarRules.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

const int kTextHeight = 14;
const int kFontSize = 10;

CTextView* cellText(int style) {
    CTextView* t = new CTextView(1);
    t->setTextViewStyle(style);
    t->setFontSize(kFontSize);
    return t;
}

} // namespace

CFeedCellFrame::CFeedCellFrame(bool withTime)
    : m_bWithTime(withTime), m_pPicture(animalbar::makeButton(0, -1)), m_pCount(cellText(kTextStyle)),
      m_pTime(withTime ? cellText(kTextStyle) : nullptr) {
    m_pPicture->setSize(kPictureSize, kPictureSize);
}

// A part that already has a parent is left to it. The null test covers the missing time text and
// pointers that Copy found no child for.
CFeedCellFrame::~CFeedCellFrame() {
    // Parts never laid out are not children yet.
    for (CView* part : {static_cast<CView*>(m_pPicture), static_cast<CView*>(m_pCount), static_cast<CView*>(m_pTime)})
        if (part && !part->getParent()) delete part;
}

CNode* CFeedCellFrame::Copy() {
    CFeedCellFrame* fresh = new CFeedCellFrame(m_bWithTime);
    fresh->m_nTexture = m_nTexture;
    finishCopy(fresh);
    // A copy not yet created still holds its own fresh parts, so only their contents are carried
    // over. A texture of -1 means that none was set, and the button is left as it is.
    if (!fresh->isCreated()) {
        if (m_nTexture != -1) fresh->m_pPicture->setTextureId(m_nTexture, std::string());
        fresh->m_pCount->setText(m_pCount->getText());
        if (m_pTime) fresh->m_pTime->setText(m_pTime->getText());
        return fresh;
    }
    // The copied children (picture, count, time, in that order) replace the copy's
    // own parts.
    for (CView* part : {static_cast<CView*>(fresh->m_pPicture), static_cast<CView*>(fresh->m_pCount),
                        static_cast<CView*>(fresh->m_pTime)})
        if (part && !part->getParent()) delete part;
    // The pointers are cleared before the search because the parts they named may just have been
    // deleted, and because null marks a part as not found yet.
    fresh->m_pPicture = nullptr;
    fresh->m_pCount = nullptr;
    fresh->m_pTime = nullptr;
    // The first button becomes the picture, the first text view the count and the second the time.
    // Adding the time before the count in onCreate would swap the two texts in copies.
    for (CView* v = fresh->firstChildView(); v; v = v->nextSiblingView()) {
        if (auto* b = dynamic_cast<CButton*>(v)) {
            if (!fresh->m_pPicture) fresh->m_pPicture = b;
        } else if (auto* t = dynamic_cast<CTextView*>(v)) {
            if (!fresh->m_pCount)
                fresh->m_pCount = t;
            else if (m_bWithTime && !fresh->m_pTime)
                fresh->m_pTime = t;
        }
    }
    return fresh;
}

void CFeedCellFrame::onCreate() {
    // The picture at the top, centred; the count under its right corner, the time
    // text under its left one.
    CUIRelativeLayoutParams* lp = m_pPicture->getLayoutParams();
    lp->clearRules();
    lp->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, this);
    addChild(m_pPicture, 0, 0, true);

    // The count is 40 / 2 + 8 = 28 wide, narrower than the picture, and sits in the opposite
    // corner to the time text.
    m_pCount->setSize(kPictureSize / 2 + 8, kTextHeight);
    lp = m_pCount->getLayoutParams();
    lp->clearRules();
    lp->addRule(RULE_PARENT_BOTTOM | RULE_PARENT_RIGHT, this);
    addChild(m_pCount, 0, 0, false);

    if (m_pTime) {
        m_pTime->setSize(kPictureSize, kTextHeight);
        lp = m_pTime->getLayoutParams();
        lp->clearRules();
        lp->addRule(RULE_PARENT_BOTTOM | RULE_PARENT_LEFT, this);
        addChild(m_pTime, 0, 0, false);
    }
}

void CFeedCellFrame::updataCellFrame(unsigned texture, unsigned count, const char* text) {
    // The texture is remembered here so that Copy can hand it to a cell that has no children yet.
    m_nTexture = static_cast<int>(texture);
    if (m_pPicture) m_pPicture->setTextureId(m_nTexture, std::string());
    if (m_pCount) m_pCount->setText(CTextFormat::format("%d", static_cast<int>(count)));
    // A null text leaves the time as it was, which lets bars without times share this method.
    if (text && m_pTime) m_pTime->setText(text);
}

} // namespace GEngine
