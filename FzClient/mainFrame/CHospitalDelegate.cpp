/*
 * Handles the replies to hospital items: each method takes down the waiting view, reports the
 * result, then refreshes the matching cells if there is a bar.
 */
#include "FzClient/mainFrame/CHospitalDelegate.h"

#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/AnimalBarRules.h"
#include "FzClient/mainFrame/CHospitalBar.h"

namespace GEngine {

void CHospitalDelegate::didChangeSex(unsigned int exp, unsigned int ok) {
    animalbar::hideWaitingView();
    // A zero ok means no change was made, so a plain text replaces the reward box.
    if (ok)
        animalbar::rewardBox(exp, animalbar::rewardText(static_cast<int>(exp), 0,
                                                         getErrStr(CHospitalBar::TEXT_SEX_CHANGED)));
    else
        showErrCode(CHospitalBar::TEXT_SEX_NOT_CHANGED);
    if (m_pBar) m_pBar->updataHospitalBar();
}

void CHospitalDelegate::didReBear(unsigned int exp, unsigned int objId) {
    animalbar::hideWaitingView();
    const tag_base_tool* tool = CDataPool::getInsance()->valueBaseToolById(objId);
    // A tool missing from the base data gives an empty name instead of a null read.
    const std::string prefix = getFmtStr(CHospitalBar::TEXT_REBORN, tool ? tool->Name : std::string());
    animalbar::rewardBox(exp, animalbar::rewardText(static_cast<int>(exp), 0, prefix));
    if (m_pBar) m_pBar->updataReBear();
}

void CHospitalDelegate::didLigation(unsigned int exp, unsigned int objId) {
    animalbar::hideWaitingView();
    animalbar::ligationReward(exp, objId);
    // The cell is refilled from the picked animal's uLigation, so that must already hold the new
    // state.
    if (m_pBar) m_pBar->updataLigation();
}

} // namespace GEngine
