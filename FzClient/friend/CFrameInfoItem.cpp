#include "FzClient/friend/CFrameInfoItem.h"

#include "FzClient/friend/FriendViews.h"
#include "FzClient/mainFrame/CLevelStarBar.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"

namespace GEngine {

namespace {
constexpr int kMarkTextures[CFrameInfoItem::kMarks] = {CFrameInfoItem::kStealTexture, CFrameInfoItem::kWaitTexture,
                                                      CFrameInfoItem::kSickTexture, CFrameInfoItem::kMicroblogTexture};
constexpr int kDeleteBottomMargin = 4;
constexpr int kMarkTopMargin = 2;
} // namespace

CFrameInfoItem::CFrameInfoItem() = default;

void CFrameInfoItem::buildParts() {
    CView* left = getStarBar();
    for (int i = 0; i < kMarks; ++i) {
        CView* mark = new CView();
        mark->setAlpha(1.0f);
        mark->setTextureId(kMarkTextures[i], std::string());
        mark->setVisible(false);
        CUIRelativeLayoutParams* lp = placeView(mark, kMarkSize, kMarkSize, RULE_BELOW, getStarBar(), 0, kMarkTopMargin);
        if (lp) lp->addRule(i == 0 ? RULE_ALIGN_LEFT : RULE_RIGHT_OF, left);
        addChild(mark, 0, 0, false);
        m_pMarks[i] = mark;
        left = mark;
    }
    m_pDelete = friendButton(kDeleteTexture, kButtonPressedTexture, kButtonSize, kButtonSize);
    CUIRelativeLayoutParams* lp = placeView(m_pDelete, kButtonSize, kButtonSize, RULE_RIGHT_OF, left, 0, 0, 0,
                                            kDeleteBottomMargin);
    if (lp) lp->addRule(RULE_PARENT_BOTTOM, this);
    addChild(m_pDelete, kButtonTouch, kButtonTouch, true);
}

CNode* CFrameInfoItem::Copy() {
    CFrameInfoItem* fresh = new CFrameInfoItem();
    finishCopy(fresh);
    if (!isCreated() || !m_pPhoto) return fresh;
    // Children were added photo, nick, stars, the marks, the delete button.
    takeCopiedCard(fresh);
    CView* v = fresh->getStarBar() ? fresh->getStarBar()->nextSiblingView() : nullptr;
    for (int i = 0; i < kMarks && v; ++i, v = v->nextSiblingView()) fresh->m_pMarks[i] = v;
    fresh->m_pDelete = dynamic_cast<CButton*>(v);
    return fresh;
}

void CFrameInfoItem::Copy(CNode* target) {
    CView::Copy(target);
    auto* item = dynamic_cast<CFrameInfoItem*>(target);
    if (!item || item == this || !item->m_pPhoto || !m_pPhoto) return;
    // A cell already built takes this one's look onto its own parts.
    item->m_pPhoto->setTextureId(m_pPhoto->getTextureIdOrNone(), std::string());
    item->m_pNick->setCaption(m_pNick->getCaption());
    item->m_pStars->UpdateLevelBar(m_pStars->getPicture());
    for (int i = 0; i < kMarks; ++i) item->m_pMarks[i]->setVisible(m_pMarks[i]->isVisible());
    item->m_pDelete->setVisible(m_pDelete->isVisible());
}

} // namespace GEngine
