/*
 * Builds a modal box from a title, a text and up to two buttons chosen by the style bits. The
 * constructor makes all four parts, so texts, listeners and textures can be set before onCreate()
 * puts the parts into the tree. From then on attached parts belong to the tree, and the box
 * deletes only those that were never attached. requestLayout() keeps a pair of buttons centred
 * when the width changes, and Copy() points a copied box at its own copied children.
 */
#include "FzCore/ui/CMessageBox.h"

#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

namespace {

const int kButtonWidth = 78;
const int kButtonHeight = 36;
const int kButtonBottom = 12;
// With two buttons each keeps this far from the box's centre.
const int kCentreGap = 20;
const int kContentLines = 4;
const int kContentStyle = 42;

// A sub-view that never made it into the tree is still ours to delete.
template <class T>
void deleteIfDetached(T*& view) {
    if (view && !view->getParent())
        delete view;
    // Cleared in both cases, since an attached view is left to the tree.
    view = nullptr;
}

} // namespace

CMessageBox::CMessageBox(unsigned style)
    : m_style(style), m_pTitle(new CStatic(false)), m_pContent(new CTextView(kContentLines)),
      m_pPositive(new CButton()), m_pNegative(new CButton()) {
    setKind(VIEW_KIND_MESSAGE_BOX);
}

// Runs before the base destructor, while the base part with its children is still intact, so the
// parts can be asked for their parent.
CMessageBox::~CMessageBox() {
    deleteIfDetached(m_pTitle);
    deleteIfDetached(m_pContent);
    deleteIfDetached(m_pPositive);
    deleteIfDetached(m_pNegative);
}

CNode* CMessageBox::Copy() {
    CMessageBox* fresh = new CMessageBox(m_style);
    finishCopy(fresh);
    // A box that was not yet created has no attached parts to look for; its copy keeps the ones
    // its constructor made.
    if (fresh->isCreated())
        fresh->rebind();
    return fresh;
}

void CMessageBox::rebind() {
    // A copy of a created box holds copies of the parts as children, in the order
    // they were added; its own unattached parts give way to them.
    CStatic* title = nullptr;
    CTextView* content = nullptr;
    CButton* buttons[2] = {nullptr, nullptr};
    int count = 0;
    for (CView* v = firstChildView(); v; v = v->nextSiblingView()) {
        // Each test is skipped once its part is found, so the first match in child order wins. A
        // failed cast leaves the pointer null and the child goes on to the next test.
        if (!title && (title = dynamic_cast<CStatic*>(v)))
            continue;
        if (!content && (content = dynamic_cast<CTextView*>(v)))
            continue;
        if (count < 2)
            if (CButton* b = dynamic_cast<CButton*>(v))
                buttons[count++] = b;
    }
    CButton* positive = nullptr;
    CButton* negative = nullptr;
    // onCreate() adds the positive button before the negative one, so with both styles the order
    // tells them apart. With a single style, the first button found is that one, whichever it is.
    if ((m_style & STYLE_POSITIVE) && (m_style & STYLE_NEGATIVE)) {
        positive = buttons[0];
        negative = buttons[1];
    } else if (m_style & STYLE_POSITIVE) {
        positive = buttons[0];
    } else if (m_style & STYLE_NEGATIVE) {
        negative = buttons[0];
    }
    auto take = [](auto*& mine, auto* copied) {
        if (!copied)
            return;
        // The constructor's own part is deleted before its pointer is replaced. Where no copy was
        // found the own part stays, as with a button the style does not show.
        deleteIfDetached(mine);
        mine = copied;
    };
    take(m_pTitle, title);
    take(m_pContent, content);
    take(m_pPositive, positive);
    take(m_pNegative, negative);
}

void CMessageBox::onCreate() {
    setModal(true);

    m_pTitle->setSize(CUILayoutParams::WRAP_CONTENT, CUILayoutParams::WRAP_CONTENT);
    if (CUIRelativeLayoutParams* lp = m_pTitle->getLayoutParams()) {
        lp->addRule(RULE_CENTER_HORIZONTAL, this);
        lp->m_topMargin = 6;
    }
    addChild(m_pTitle, 0, 0, true);

    m_pContent->setSize(CUILayoutParams::MATCH_PARENT, CUILayoutParams::MATCH_PARENT);
    m_pContent->setTextViewStyle(kContentStyle);
    m_pContent->setFontSize(10);
    if (CUIRelativeLayoutParams* lp = m_pContent->getLayoutParams())
        lp->setMargin(15, 20, 15, 40);
    addStaticChild(m_pContent);

    // Only the buttons of the style are shown; the other one is kept, unattached.
    CButton* buttons[2] = {m_pPositive, m_pNegative};
    const unsigned bits[2] = {STYLE_POSITIVE, STYLE_NEGATIVE};
    for (int i = 0; i < 2; ++i) {
        if (!(m_style & bits[i]))
            continue;
        buttons[i]->setSize(kButtonWidth, kButtonHeight);
        if (CUIRelativeLayoutParams* lp = buttons[i]->getLayoutParams())
            lp->m_bottomMargin = kButtonBottom;
    }
    // Done before the buttons are added, so they enter the tree with their rules and margins set.
    placeButtons();
    for (int i = 0; i < 2; ++i)
        if (m_style & bits[i])
            addChild(buttons[i], 0, 0, true);
}

void CMessageBox::placeButtons() {
    const bool positive = (m_style & STYLE_POSITIVE) != 0;
    const bool negative = (m_style & STYLE_NEGATIVE) != 0;
    // Measured from the far edge, so the positive button ends up left of the centre. In a box 240
    // wide the offset is 140: the positive button covers 22 to 100, the negative one 140 to 218,
    // each 20 from the centre at 120.
    const int offset = getWidth() / 2 + kCentreGap;
    auto place = [this](CButton* button, int horizontal, int margin, bool left) {
        CUIRelativeLayoutParams* lp = button->getLayoutParams();
        if (!lp)
            return;
        // Earlier rules are dropped first, so that they do not add to the ones set here.
        lp->clearRules();
        lp->addRule(RULE_PARENT_BOTTOM, this);
        lp->addRule(horizontal, this);
        if (left)
            lp->m_leftMargin = margin;
        else
            lp->m_rightMargin = margin;
    };
    if (positive && negative) {
        place(m_pPositive, RULE_PARENT_RIGHT, offset, false);
        place(m_pNegative, RULE_PARENT_LEFT, offset, true);
    } else if (positive) {
        place(m_pPositive, RULE_CENTER_HORIZONTAL, 0, true);
    } else if (negative) {
        place(m_pNegative, RULE_CENTER_HORIZONTAL, 0, true);
    }
}

void CMessageBox::requestLayout(bool withBrothers) {
    // Both buttons keep their distance from the centre of the box as it is now.
    if (isCreated() && (m_style & STYLE_POSITIVE) && (m_style & STYLE_NEGATIVE)) {
        // Only the margins depend on the width; the rules from placeButtons() stay. They are
        // written before the base call so that this layout pass already uses them.
        const int offset = getWidth() / 2 + kCentreGap;
        if (CUIRelativeLayoutParams* lp = m_pPositive->getLayoutParams())
            lp->m_rightMargin = offset;
        if (CUIRelativeLayoutParams* lp = m_pNegative->getLayoutParams())
            lp->m_leftMargin = offset;
    }
    CView::requestLayout(withBrothers);
}

void CMessageBox::setTitle(const std::string& title) {
    if (m_pTitle)
        m_pTitle->setCaption(title);
}

void CMessageBox::setContent(const std::string& content) {
    if (m_pContent)
        m_pContent->setText(content);
}

// Takes over the listener in either case. It goes to the button even when the style does not show
// that button.
void CMessageBox::setPositiveButton(CUIMouseListener* listener) {
    // The old listener may be the one running; the view retires it safely.
    if (m_pPositive)
        m_pPositive->addMouseListener(listener);
    else
        delete listener;
}

void CMessageBox::setNegativeButton(CUIMouseListener* listener) {
    if (m_pNegative)
        m_pNegative->addMouseListener(listener);
    else
        delete listener;
}

void CMessageBox::setBtnOkTexture(ITexture* normal, ITexture* pressed, bool overlay) {
    if (!m_pPositive)
        return;
    m_pPositive->setTexture(normal);
    m_pPositive->setMouseDownTexture(pressed, overlay);
}

void CMessageBox::setBtnCancelTexture(ITexture* normal, ITexture* pressed, bool overlay) {
    if (!m_pNegative)
        return;
    m_pNegative->setTexture(normal);
    m_pNegative->setMouseDownTexture(pressed, overlay);
}

} // namespace GEngine
