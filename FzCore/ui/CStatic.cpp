/*
 * Shows one caption through a single child font view. The text setters store values and mark
 * layout pending; requestLayout() then runs prepare(), which hands caption, font and colours to
 * the font view and places it by alignment rules, before the view's own layout. With ellipsis on,
 * the caption first passes through AutoEllipsis(), which works from the label's width and the
 * glyph widths of the current font. The content size is read back from the font view, so it is
 * current only after prepare() has run.
 */
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/GbkText.h"

#include "FzCore/ui/CImageFont.h"
#include "FzCore/ui/TTFBitmap.h"

namespace GEngine {

namespace {

const float kByteToUnit = 0.003921569f;

// Width of the character at text[i] and its length in bytes.
inline int charAt(const std::string& text, size_t i, int a, int c, size_t* len) {
    // Same walk as the font view draws, so widths agree: a lead byte that ends the
    // text is dropped, a lead byte without its trail counts as one narrow character.
    const size_t n = gbk::charLength(text, i);
    // The length still covers the dropped byte, so a loop that adds it to its index moves on and
    // ends with the text.
    if (n == 0) {
        *len = text.size() - i;
        return 0;
    }
    *len = n;
    return n == 2 ? c : a;
}

} // namespace

CStatic::CStatic(bool ellipsis)
    : m_fontSize(12), m_fontStyle(1), m_fontColor(0, 0, 0, 1), m_style(STATIC_TEXT_CENTER), m_bEllipsis(ellipsis),
      m_secondStart(CImageFont::kNoSecondColor), m_secondColor(1, 1, 1, 1), m_pTTF(nullptr) {
    setKind(VIEW_KIND_STATIC);
    // Called on CView directly because this class's own setAlpha() ignores the value while there
    // is no texture.
    CView::setAlpha(0.0f);
    setSize(CUILayoutParams::WRAP_CONTENT, CUILayoutParams::WRAP_CONTENT);
}

CStatic::~CStatic() {
    delete m_pTTF;
}

CNode* CStatic::Copy() {
    return finishCopy(new CStatic(m_bEllipsis));
}

void CStatic::Copy(CNode* target) {
    CView::Copy(target);
    CStatic* t = dynamic_cast<CStatic*>(target);
    // A target of another type keeps just what CView::Copy() gave it.
    if (!t || t == this)
        return;
    t->m_caption = m_caption;
    t->m_fontSize = m_fontSize;
    t->m_fontStyle = m_fontStyle;
    t->m_fontColor = m_fontColor;
    t->m_style = m_style;
    t->m_bEllipsis = m_bEllipsis;
    t->m_secondStart = m_secondStart;
    t->m_secondColor = m_secondColor;
}

CImageFont* CStatic::getFontView() const {
    // Null also when the first child is of another type; prepare() then makes a new font view.
    return dynamic_cast<CImageFont*>(FindFirstChild());
}

void CStatic::setAlpha(float alpha) {
    if (m_pTexture)
        CView::setAlpha(alpha);
}

int CStatic::getContentWidth() {
    // Not the children's extent: a centred or right-aligned font view would make a
    // wrap-content label depend on its own previous width.
    CImageFont* font = getFontView();
    return font ? font->getWidth() : 0;
}

int CStatic::getContentHeight() {
    CImageFont* font = getFontView();
    return font ? font->getHeight() : 0;
}

void CStatic::requestLayout(bool withBrothers) {
    // Has to come first: a wrap-content label takes its size from the font view, which is created
    // or updated here.
    prepare();
    CView::requestLayout(withBrothers);
}

void CStatic::setStyle(eStaticTextStyle style) {
    m_style = style;
    setLayoutPending(true);
}

void CStatic::setFontSize(int size) {
    m_fontSize = size;
    setLayoutPending(true);
}

void CStatic::setFontStyle(int style) {
    m_fontStyle = style;
    setLayoutPending(true);
}

void CStatic::setFontColor(const SColorf& color) {
    m_fontColor = color;
    setLayoutPending(true);
}

void CStatic::setFontColor(int r, int g, int b, int a) {
    setFontColor(SColorf(r * kByteToUnit, g * kByteToUnit, b * kByteToUnit, a * kByteToUnit));
}

void CStatic::setFontColor(int rgb) {
    // 0xFF8000 splits into 255, 128 and 0, which end up as about 1.0, 0.5 and 0.0.
    setFontColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
}

void CStatic::setCaption(const std::string& caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
    setLayoutPending(true);
}

void CStatic::set2ndColor(int start, const SColorf& color) {
    m_secondStart = start;
    m_secondColor = color;
    setLayoutPending(true);
}

void CStatic::prepare() {
    CImageFont* font = getFontView();
    // From here to Attach() the font view has no parent, so an early return in between would lose
    // it.
    if (font)
        font->Detach();
    else
        font = new CImageFont();
    font->setAsciiFontSize(m_fontSize);
    font->setAsciiFontStyle(m_fontStyle);
    font->setChineseFontSize(m_fontSize);
    font->setChineseFontStyle(m_fontStyle);
    font->set2ndColor(m_secondStart, m_secondColor);
    font->setText(m_bEllipsis ? AutoEllipsis() : m_caption, m_fontColor);
    // The same text keeps the font view's old colour; a new colour renders again.
    font->setTextColor(m_fontColor);
    if (CUIRelativeLayoutParams* lp = font->getLayoutParams()) {
        // The font view is reused, so the rules of an earlier style must go first. Left alignment
        // then adds no horizontal rule.
        lp->clearRules();
        if (m_style == STATIC_TEXT_RIGHT)
            lp->addRule(RULE_PARENT_RIGHT, this);
        else if (m_style == STATIC_TEXT_CENTER)
            lp->addRule(RULE_CENTER_HORIZONTAL, this);
        lp->addRule(RULE_CENTER_VERTICAL, this);
    }
    Attach(font);
}

std::string CStatic::AutoEllipsis() {
    const int avail = getWidth();
    if (avail <= 0)
        return m_caption;
    return AutoEllipsis(m_caption, avail, CImageFont::getAsciiFontWidth(m_fontSize, m_fontStyle),
                        CImageFont::getChineseFontWidth(m_fontSize, m_fontStyle));
}

std::string CStatic::AutoEllipsis(const std::string& caption, int avail, int a, int c) {
    if (avail <= 0 || a <= 0 || c <= 0 || caption.empty())
        return caption;
    // Take characters while they leave room for the three dots; at least one.
    const long long dots = 3LL * a;
    long long taken = 0;
    size_t i = 0;
    while (i < caption.size()) {
        size_t len = 0;
        const int w = charAt(caption, i, a, c, &len);
        if (i > 0 && taken + dots >= avail)
            break;
        taken += w;
        i += len;
    }
    if (i >= caption.size())
        return caption;
    // Stopping early does not yet mean the caption is too long. With narrow glyphs of 6 and 48
    // available, eight letters stop the loop at 30, but the remaining 18 bring the sum to exactly
    // 48, so the caption is returned whole.
    long long rest = 0;
    for (size_t j = i; j < caption.size();) {
        size_t len = 0;
        rest += charAt(caption, j, a, c, &len);
        j += len;
    }
    if (taken + rest > avail)
        return caption.substr(0, i) + "...";
    return caption;
}

} // namespace GEngine
