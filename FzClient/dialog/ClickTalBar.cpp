/*
 * Holds two toggles and a mask of the ticked ones. A tap reaches setType through the toggle's
 * delegate and flips that toggle's bit, so the mask is right only if it starts in step with the
 * toggles; uiReset sets both together.
 */
#include "FzClient/dialog/ClickTalBar.h"

#include "FzClient/commctrl/ClickView.h"
#include "FzClient/commctrl/ControlParts.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/dialog/NoticeViews.h"

namespace GEngine {

namespace {
constexpr int kToggleWidth = 110;
constexpr int kToggleHeight = 32;
constexpr int kSide = 15;
} // namespace

ClickTalBar::ClickTalBar()
    : m_pClass1(new ClickView(true)), m_pClass2(new ClickView(false)),
      m_pDelegate1(new ClickItemBarDelegate(this, CLASS_1)), m_pDelegate2(new ClickItemBarDelegate(this, CLASS_2)) {
    setSize(kWidth, kHeight);
    m_pClass1->setSize(kToggleWidth, kToggleHeight);
    m_pClass2->setSize(kToggleWidth, kToggleHeight);
    m_pClass1->setDelegate(m_pDelegate1);
    m_pClass2->setDelegate(m_pDelegate2);
}

ClickTalBar::~ClickTalBar() {
    deleteLooseParts(m_pClass1, m_pClass2);
    // The bar made the delegates and deletes them itself.
    delete m_pDelegate1;
    delete m_pDelegate2;
}

void ClickTalBar::onCreate() {
    using namespace noticeviews;
    place(this, m_pClass1, {RULE_PARENT_TOP | RULE_PARENT_LEFT, nullptr, 0, kSide}, true);
    place(this, m_pClass2, {RULE_PARENT_TOP | RULE_PARENT_RIGHT, nullptr, 0, 0, 0, kSide}, true);
}

void ClickTalBar::uiReset() {
    m_mask = CLASS_1;
    m_pClass2->resetClick(false);
    m_pClass1->resetClick(true);
}

void ClickTalBar::updataClickItem() {
    m_pClass2->setText(getErrStr(TEXT_CLASS_2));
    m_pClass1->setText(getErrStr(TEXT_CLASS_1));
}

// Exclusive or flips the one bit and keeps the other: from mask 1, bit 2 gives 3, and bit 1 after
// that gives 2.
void ClickTalBar::setType(int bit) { m_mask ^= bit; }

} // namespace GEngine
