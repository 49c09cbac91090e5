/*
 * Shows the name of one ranking list in a text view that fills the cell. The cell's size must be
 * set before creation, and updateListCell may then be called again for another list.
 */
#include "FzClient/friend/RankTagListCell.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/friend/FriendViews.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

RankTagListCell::RankTagListCell() {
    setId(kViewId);
    setAlpha(0.0f);
}

void RankTagListCell::onCreate() {
    m_pName = new CTextView(1);
    m_pName->setTextViewStyle(kTextStyle);
    m_pName->setFontSize(kFontSize);
    placeView(m_pName, getWidth(), getHeight(), RULE_PARENT_TOP | RULE_PARENT_LEFT, this);
    addChild(m_pName, 0, 0, false);
}

void RankTagListCell::updateListCell(int listId) {
    m_nListId = listId;
    const RankItem* list = CDataPool::getInsance()->m_rankData.valueRankItemById(listId);
    // A list that is not found still replaces the text, so a reused cell does not keep the former
    // list's name.
    if (m_pName) m_pName->setText(list ? list->strNick : std::string());
}

} // namespace GEngine
