/*
 * Turns the current ranch's experience into a fill width and a caption. The constructor makes the
 * three parts, onCreate fixes the bar size and attaches them, and updataExpBar then feeds new
 * values through setExp and captionOf. They share the bar width, which scales the fill, so values
 * set before onCreate are measured against the default width.
 */
#include "FzClient/mainFrame/CExpBarFrame.h"

#include <algorithm>
#include <string>

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CTextFormat.h"
#include "FzCore/ui/CStatic.h"

namespace GEngine {

namespace {

const int kCaptionFontSize = 10;
const int kCaptionRgb = (15 << 16) | (94 << 8) | 56;

} // namespace

CExpBarFrame::CExpBarFrame()
    : m_nBarWidth(kDefaultWidth), m_nBarHeight(kDefaultHeight), m_nFillWidth(1), m_pTrough(new CView()),
      m_pFill(new CView()), m_pCaption(new CStatic()) {
    m_pTrough->setTextureId(kTroughTexture, std::string());
    m_pTrough->setAlpha(1.0f);
    m_pTrough->setSize(CUILayoutParams::MATCH_PARENT, CUILayoutParams::MATCH_PARENT);
    m_pFill->setTextureId(kFillTexture, std::string());
    m_pFill->setAlpha(1.0f);
    m_pFill->setSize(m_nFillWidth, m_nBarHeight);
    m_pCaption->setFontSize(kCaptionFontSize);
    m_pCaption->setStyle(STATIC_TEXT_CENTER);
    m_pCaption->setFontColor(kCaptionRgb);
    m_pCaption->setSize(CUILayoutParams::MATCH_PARENT, CUILayoutParams::MATCH_PARENT);
}

void CExpBarFrame::onCreate() {
    // A width or height that is not positive is no pixel size, so the default stays in place for
    // that side.
    if (const CUIRelativeLayoutParams* own = getLayoutParams()) {
        if (own->m_width > 0)
            m_nBarWidth = own->m_width;
        if (own->m_height > 0)
            m_nBarHeight = own->m_height;
    }
    m_pTrough->getLayoutParams()->addRule(RULE_PARENT_LEFT | RULE_PARENT_TOP, this);
    addChild(m_pTrough, 0, 0, false);
    // The fill is sized again because the constructor used the default height, which the layout
    // may just have replaced.
    m_pFill->setSize(m_nFillWidth, m_nBarHeight);
    CUIRelativeLayoutParams* lp = m_pFill->getLayoutParams();
    lp->addRule(RULE_PARENT_LEFT | RULE_CENTER_VERTICAL, this);
    lp->m_leftMargin = kFillMargin;
    addChild(m_pFill, 0, 0, false);
    m_pCaption->getLayoutParams()->addRule(RULE_PARENT_LEFT | RULE_PARENT_TOP, this);
    addChild(m_pCaption, 0, 0, false);
}

void CExpBarFrame::setExp(float cur, float next) {
    // Written as a negated comparison so that a NaN also ends up at the one-pixel fill.
    if (!(cur >= kMinExp)) {
        m_nFillWidth = 1;
        return;
    }
    const float w = static_cast<float>(m_nBarWidth - kEnds);
    if (w <= 0.0f) {
        m_nFillWidth = 1;
        return;
    }
    // Without a target there is no share to show (and nothing to divide by); more
    // than the target stays inside the trough.
    const float share = next > 0.0f ? std::min(cur / next, 1.0f) : 0.0f;
    // At the default width w is 80 - 4 = 76: 500 of 1000 gives 38 pixels, while 20 of 1000 would
    // give 1.52 and is raised to 7.6, cut to 7.
    m_nFillWidth = static_cast<int>(std::max(share * w, w / 10.0f));
}

std::string CExpBarFrame::captionOf(uint32_t cur, uint32_t next, bool asNumbers) {
    if (asNumbers)
        return CTextFormat::format("%d/%d", static_cast<int>(cur / 10), static_cast<int>(next / 10));
    // The product is taken in 64 bits, since cur * 100 would overflow 32 bits from 42949673 on.
    // Division rounds down, so 995 of 1000 gives 99, and a full 1000 of 1000 gives 100, which the
    // cap below turns into 99.
    const uint64_t percent = next ? static_cast<uint64_t>(cur) * 100u / next : 0u;
    return CTextFormat::format("%d%%", static_cast<int>(std::min<uint64_t>(percent, kMaxPercent)));
}

void CExpBarFrame::updataExpBar(bool asNumbers) {
    CDataPool* pool = CDataPool::getInsance();
    const tag_user_info& user = pool->getCurUserInfo(pool->getCurRanch());
    // setExp only stores the width; the fill view changes with the setSize that follows, and the
    // pending layout then places it.
    setExp(static_cast<float>(user.uCurExp), static_cast<float>(user.uLevelExp));
    m_pFill->setSize(m_nFillWidth, m_nBarHeight);
    m_pCaption->setCaption(captionOf(user.uCurExp, user.uLevelExp, asNumbers));
    setLayoutPending(true);
}

} // namespace GEngine
