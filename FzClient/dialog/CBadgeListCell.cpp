/*
 * Draws one medal of the table as a picture with its count below. onCreate builds the two views,
 * and updataCell fills them by looking the medal up in the pool by object id, so a cell keeps the
 * id and no pointer into the list.
 */
#include "FzClient/dialog/CBadgeListCell.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

CBadgeListCell::CBadgeListCell() {
    setId(kViewId);
    setSize(kWidth, kHeight);
    setAlpha(0.0f);
}

void CBadgeListCell::onCreate() {
    m_pPicture = new CView();
    m_pPicture->setSize(52, 64);
    m_pPicture->getLayoutParams()->setMargin(0, 4, 0, 0);
    m_pPicture->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, this);
    addChild(m_pPicture, 0, 0, false);
    m_pCount = new CTextView(1);
    m_pCount->setSize(kWidth, 14);
    m_pCount->setAlpha(0.0f);
    m_pCount->setFontSize(10);
    m_pCount->setTextViewStyle(41);
    m_pCount->getLayoutParams()->setMargin(0, 5, 0, 0);
    m_pCount->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, this);
    m_pCount->getLayoutParams()->addRule(RULE_BELOW, m_pPicture);
    addChild(m_pCount, 0, 0, false);
}

void CBadgeListCell::updataCell(uint32_t medalId) {
    m_nMedalId = medalId;
    const tag_medal_info_type* medal = CDataPool::getInsance()->m_medalData.valueMedalInfoById(medalId);
    // A medal whose base record is missing is treated like one that is gone, since the picture id
    // comes from that record. The id stored above is then set back to 0.
    if (!medal || !medal->pBase) {
        if (m_pPicture) m_pPicture->setTextureId(kNoMedalTexture, std::string());
        uiStateReset();
        return;
    }
    if (m_pPicture) m_pPicture->setTextureId(static_cast<int>(medal->pBase->PngId), std::string());
    if (m_pCount) m_pCount->setText(getFmtStr(kCountText, medal->uNum));
}

} // namespace GEngine
