/*
 * Shows a timed bar whose text and movement are worked out separately. updataTemporyBar picks the
 * lines, a stored guide text going before those from the data pool, while willPrepare places,
 * fades and hides the bar by the time elapsed. The data pool is read under its lock.
 */
#include "FzClient/commctrl/TemporaryBar.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/ITimeSource.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CToastView.h"

namespace GEngine {

TemporaryBar::TemporaryBar(float unused) : RollBar(unused), m_guiderTime(0) {}

CNode* TemporaryBar::Copy() {
    TemporaryBar* fresh = new TemporaryBar();
    copyInto(fresh);
    fresh->m_strGuiderDscp = m_strGuiderDscp;
    fresh->m_guiderTime = m_guiderTime;
    return fresh;
}

int64_t TemporaryBar::nowSeconds() {
    return static_cast<int64_t>(getTimeSource()->wallMs() / 1000);
}

void TemporaryBar::showTemporyBar(const char* text) {
    // Null counts as an empty text, and with an empty text updataTemporyBar shows the pool's
    // lines.
    m_strGuiderDscp = text ? text : "";
    m_guiderTime = nowSeconds();
    updataTemporyBar();
    showTemporyBar();
}

void TemporaryBar::showTemporyBar() {
    clearGuiderDscp();
    setChildAlpha(1.0f);
    showRollBar();
    setVisible(true);
}

void TemporaryBar::hidenTmporyBar() {
    hidenRollBar();
    setVisible(false);
}

void TemporaryBar::clearGuiderDscp() {
    CAutoLock lock(&CDataPool::s_critSec);
    // Without game data there is no age limit to apply.
    CDataPool* pool = CDataPool::peekInstance();
    if (!pool)
        return;
    const int64_t keep = pool->getParam(CDataPool::PARAM_GUIDE_HINT_SECONDS);
    // Given at second 100 with a limit of 10, the text still stands at 110 and is dropped at 111.
    if (nowSeconds() > m_guiderTime + keep) {
        m_strGuiderDscp.clear();
        m_guiderTime = 0;
    }
}

void TemporaryBar::updataTemporyBar() {
    if (!m_strGuiderDscp.empty()) {
        m_pTextD->setText(m_strGuiderDscp);
        m_pTextD->setVisible(true);
        m_pTextA->setVisible(false);
        m_pTextC->setVisible(false);
        return;
    }
    m_pTextD->setVisible(false);
    m_pTextB->setText(getErrStr(kTitleTextId));

    // Held to the end of the method, so the pool stays locked while the scene's name is read.
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool* pool = CDataPool::peekInstance();
    if (pool && pool->getCurRanchAnimalData().hasThisAnimal(kAnimalMask)) {
        m_pTextC->setText(getErrStr(kAnimalTextId) + "\n");
        m_pTextC->setVisible(true);
    } else {
        m_pTextC->setVisible(false);
    }
    // Without a scene (or a base record of it) there is no name to show, and an
    // old ranch's name must not stay.
    const uint32_t sceneId = pool ? pool->getCurSceneInfo().uSceneID : 0;
    const tag_base_scene_info* scene = sceneId ? pool->valueBaseSceneById(sceneId) : nullptr;
    if (scene) {
        m_pTextA->setText(scene->Name);
        m_pTextA->setVisible(true);
    } else {
        m_pTextA->setVisible(false);
    }
}

void TemporaryBar::willPrepare() {
    // Truncated like the slide itself: whole pixels rolled in so far.
    auto rolled = [this](float ms) { return static_cast<int64_t>(ms * m_rollSpeed); };
    // While the bar slides, m_rollStart follows m_elapsed. After that it stands still, marking
    // where the rest begins and holding the margin at its last sliding value.
    if (rolled(m_elapsed) < m_width) {
        m_rollStart = m_elapsed; // still sliding in
    } else {
        const float sinceIn = m_elapsed - m_rollStart;
        if (sinceIn > kRestMs + kFadeMs) {
            hidenTmporyBar();
            setChildAlpha(1.0f);
        } else if (sinceIn > kRestMs) {
            // At 2500 ms after the slide, (2500 - 1000) / 3000 hands 0.5 to fadeAlpha.
            setChildAlpha(CToastView::fadeAlpha((sinceIn - kRestMs) / kFadeMs));
        }
    }
    // With a width of 300 and 0.12 pixels per millisecond, 1000 ms roll in 120 pixels and leave a
    // margin of 180. Once 20 or less is left (300 / 15), the margin becomes 0.
    int64_t offset = m_width - rolled(m_rollStart);
    if (offset <= m_width / 15)
        offset = 0;
    if (CUIRelativeLayoutParams* lp = m_pBackground->getLayoutParams())
        lp->m_leftMargin = static_cast<int>(offset);
}

} // namespace GEngine
