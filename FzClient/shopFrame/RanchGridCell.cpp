/*
 * Builds one goods cell from the parts chosen by bits and fills it from a GridContent. The picture
 * exists in every cell; caption, extra line, badge and mark are its children, while currency icon
 * and value hang on the cell below it. Parts that were not chosen stay null, so the filling code
 * tests each pointer before using it. A copied cell gets its views from the source's tree, and its
 * pointers are then found again by view id.
 */
#include "FzClient/shopFrame/RanchGridCell.h"

#include "FzClient/shopFrame/GridContent.h"
#include "FzClient/shopFrame/ShopRules.h"
#include "FzCore/ui/CStatic.h"

namespace GEngine {

namespace {

const int kLabelWidth = 48;
const int kCaptionHeight = 14;
const int kExtraHeight = 16;
const int kIconSize = 16;
// Half the picture's width of 48, so the badge and the mark fit side by side along its top edge
// without overlapping.
const int kCornerSize = 24;

CStatic* label(int id, int w, int h, int fontSize, int fontStyle) {
    CStatic* l = new CStatic();
    l->setId(id);
    l->setSize(w, h);
    l->setStyle(STATIC_TEXT_CENTER);
    l->setFontSize(fontSize);
    l->setFontStyle(fontStyle);
    l->setFontColor(0x000000);
    return l;
}

CView* picture(int id, int w, int h) {
    CView* v = new CView();
    v->setId(id);
    v->setSize(w, h);
    v->setAlpha(1.0f);
    return v;
}

} // namespace

RanchGridCell::RanchGridCell(int parts) : m_nParts(parts) {
    build();
}

// The picture is made first because the other parts are placed by it. The currency icon has to
// come before the value, whose place depends on whether m_pCurrency is set: parts 0x06 put the
// value to the right of the icon, parts 0x04 centre it in the cell below the picture.
void RanchGridCell::build() {
    m_pPicture = picture(ID_PICTURE, kPictureSize, kPictureSize);
    m_pPicture->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, this);
    addChild(m_pPicture, 0, 0, false);

    if (m_nParts & PART_CAPTION) {
        m_pCaption = label(ID_CAPTION, kLabelWidth, kCaptionHeight, 10, 1);
        m_pCaption->getLayoutParams()->addRule(RULE_PARENT_BOTTOM | RULE_CENTER_HORIZONTAL, m_pPicture);
        m_pPicture->addChild(m_pCaption, 0, 0, false);
    }
    if (m_nParts & PART_EXTRA) {
        m_pExtra = label(ID_EXTRA, kLabelWidth, kExtraHeight, 11, 4);
        m_pExtra->setFontColor(0x0000FF);
        m_pExtra->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, m_pPicture);
        m_pPicture->addChild(m_pExtra, 0, 0, false);
    }
    if (m_nParts & PART_BADGE) {
        m_pBadge = picture(ID_BADGE, kCornerSize, kCornerSize);
        m_pBadge->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_PARENT_RIGHT, m_pPicture);
        // Hidden until a content brings a badge, since the view has no texture yet.
        m_pBadge->setVisible(false);
        m_pPicture->addChild(m_pBadge, 0, 0, false);
    }
    if (m_nParts & PART_MARK) {
        m_pMark = picture(ID_MARK, kCornerSize, kCornerSize);
        m_pMark->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_PARENT_LEFT, m_pPicture);
        m_pMark->setVisible(false);
        m_pPicture->addChild(m_pMark, 0, 0, false);
    }
    if (m_nParts & PART_CURRENCY) {
        m_pCurrency = picture(ID_CURRENCY, kIconSize, kIconSize);
        m_pCurrency->setTextureId(kGoldIcon, std::string());
        CUIRelativeLayoutParams* lp = m_pCurrency->getLayoutParams();
        lp->addRule(RULE_BELOW | RULE_ALIGN_LEFT, m_pPicture);
        addChild(m_pCurrency, 0, 0, false);
    }
    if (m_nParts & PART_VALUE) {
        m_pValue = label(ID_VALUE, kLabelWidth, kCaptionHeight, 10, 1);
        CUIRelativeLayoutParams* lp = m_pValue->getLayoutParams();
        if (m_pCurrency) {
            m_pValue->setStyle(STATIC_TEXT_LEFT);
            lp->setMargin(2, 2, 0, 0);
            lp->addRule(RULE_RIGHT_OF | RULE_ALIGN_TOP, m_pCurrency);
        } else {
            lp->setMargin(0, 2, 0, 0);
            lp->addRule(RULE_BELOW, m_pPicture);
            lp->addRule(RULE_CENTER_HORIZONTAL, this);
        }
        addChild(m_pValue, 0, 0, false);
    }
}

CNode* RanchGridCell::Copy() {
    // The constructor has already built a full set of parts. They are removed before finishCopy,
    // or the new cell would hold both sets; from then until rebind its part pointers must not be
    // used.
    RanchGridCell* fresh = new RanchGridCell(m_nParts);
    // The copy takes this cell's parts, not the ones it made itself.
    fresh->removeAllChilds();
    finishCopy(fresh);
    // Ids are not copied with the views: the parts are found by the ones given here.
    copyPartIds(this, fresh);
    fresh->rebind();
    return fresh;
}

// Walks both trees in step, child by child and then into each child, so it needs the same shape
// and order on both sides. It pairs views by position only and stops at the end of the shorter
// list.
void RanchGridCell::copyPartIds(CView* from, CView* to) {
    for (CView *a = from->firstChildView(), *b = to->firstChildView(); a && b;
         a = a->nextSiblingView(), b = b->nextSiblingView()) {
        b->setId(a->getId());
        copyPartIds(a, b);
    }
}

void RanchGridCell::Copy(CNode* target) {
    CView::Copy(target);
    // The parts value goes along so that a copy of the copy is made with the same bits. A target
    // of another class gets only what CView copies.
    if (RanchGridCell* t = dynamic_cast<RanchGridCell*>(target); t && t != this) t->m_nParts = m_nParts;
}

// Relies on findViewById giving null for a part the cell was made without; the casts pass that
// null on.
void RanchGridCell::rebind() {
    m_pPicture = findViewById(ID_PICTURE);
    m_pCaption = dynamic_cast<CStatic*>(findViewById(ID_CAPTION));
    m_pExtra = dynamic_cast<CStatic*>(findViewById(ID_EXTRA));
    m_pCurrency = findViewById(ID_CURRENCY);
    m_pValue = dynamic_cast<CStatic*>(findViewById(ID_VALUE));
    m_pBadge = findViewById(ID_BADGE);
    m_pMark = findViewById(ID_MARK);
}

void RanchGridCell::setGridCellContent(const GridContent& content) {
    if (!content.valid) {
        setVisible(false);
        return;
    }
    setVisible(true);
    // -1 stands for an empty place: the cell stays visible and the method returns before touching
    // the other parts.
    if (content.textureId == -1) {
        m_pPicture->setTextureId(shoprules::kEmptyPicture, std::string());
        return;
    }
    m_pPicture->setTextureId(content.textureId, std::string());
    if (m_pCaption) m_pCaption->setCaption(content.caption);
    if (m_pValue) {
        m_pValue->setCaption(content.value);
        m_pValue->setFontColor(content.highlight ? SColorf(0.0f, 0.0f, 1.0f, 1.0f) : SColorf(0.0f, 0.0f, 0.0f, 1.0f));
    }
    if (m_pExtra) m_pExtra->setCaption(content.extra);
    if (m_pCurrency) m_pCurrency->setTextureId(content.gold ? kGoldIcon : kQvBIcon, std::string());
    if (m_pBadge) {
        m_pBadge->setVisible(content.badgeTextureId != 0);
        if (content.badgeTextureId != 0) m_pBadge->setTextureId(content.badgeTextureId, std::string());
    }
    if (m_pMark) {
        // One mark at most, in the order sold out, limited, discount. Limited goods with a
        // discount of 20 show kLimitedMark, and the discount mark appears only when neither state
        // applies. With none of the three, mark stays 0 and the view is hidden.
        int mark = 0;
        if (content.mark == shoprules::STATE_SOLD_OUT)
            mark = kSoldOutMark;
        else if (content.mark == shoprules::STATE_LIMITED)
            mark = kLimitedMark;
        else if (content.discount != 0)
            mark = kDiscountMark;
        m_pMark->setVisible(mark != 0);
        if (mark != 0) m_pMark->setTextureId(mark, std::string());
    }
}

} // namespace GEngine
