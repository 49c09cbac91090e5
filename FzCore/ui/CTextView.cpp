/*
 * Breaks a text into lines and shows each line through a child font view. A layout runs in a fixed
 * order: sprit() fills m_lines from the text, style and width, prepareViews() matches those lines
 * to child views and sets their margins, and then CView lays the children out. The static
 * splitLines() and AutoEllipsis() do the breaking from plain numbers, without touching the view.
 * Child views are kept between layouts: surplus ones are hidden rather than deleted, so the
 * content size counts visible children only.
 */
#include "FzCore/ui/CTextView.h"

#include <algorithm>

#include "FzCore/ui/CImageFont.h"
#include "FzCore/ui/GbkText.h"

namespace GEngine {

namespace {

SColorf fromRgb(int rgb) {
    const float inv = 1.0f / 255.0f;
    return SColorf(static_cast<float>((rgb >> 16) & 0xFF) * inv, static_cast<float>((rgb >> 8) & 0xFF) * inv,
                   static_cast<float>(rgb & 0xFF) * inv, 1.0f);
}

// A newline counts as narrow here, so splitLines() tests for it before it compares widths.
int charWidth(const gbk::Char& c, int w1, int w2) { return c.wide() ? w2 : w1; }

} // namespace

CTextView::CTextView(int maxLines)
    : m_style(STYLE_SINGLE_LINE | STYLE_LEFT), m_lineSpacing(2), m_color(0, 0, 0, 1), m_fontSize(12), m_fontStyle(1),
      m_padLeft(0), m_padRight(0), m_padTop(0), m_padBottom(0), m_maxLines(maxLines),
      m_secondStart(kNoSecondColor), m_secondColor(0, 0, 0, 1) {
    setKind(VIEW_KIND_TEXT);
    // Only the line views draw; a text view shows a quad of its own only once it is
    // given a background texture and an alpha.
    CViewBase::setAlpha(0.0f);
}

CTextView::~CTextView() = default;

CNode* CTextView::Copy() { return finishCopy(new CTextView(m_maxLines)); }

void CTextView::Copy(CNode* target) {
    CView::Copy(target);
    CTextView* t = dynamic_cast<CTextView*>(target);
    if (!t || t == this) return;
    t->m_style = m_style;
    t->m_text = m_text;
    // The copied lines serve until the copy's next layout, where sprit() breaks the text again for
    // the copy's own width.
    t->m_lines = m_lines;
    t->m_lineSpacing = m_lineSpacing;
    t->m_color = m_color;
    t->m_fontSize = m_fontSize;
    t->m_fontStyle = m_fontStyle;
    t->m_padLeft = m_padLeft;
    t->m_padRight = m_padRight;
    t->m_padTop = m_padTop;
    t->m_padBottom = m_padBottom;
    t->m_maxLines = m_maxLines;
    t->m_secondStart = m_secondStart;
    t->m_secondColor = m_secondColor;
}

// ---- setters ----------------------------------------------------------------------

void CTextView::setText(const std::string& text) {
    // The same text returns early and so causes no new layout.
    if (text == m_text) return;
    m_text = text;
    setLayoutPending();
}

void CTextView::setTextViewStyle(int style) {
    m_style = style;
    setLayoutPending();
}

void CTextView::setVCenter(bool center) {
    if (center) m_style |= STYLE_VCENTER;
    else m_style &= ~STYLE_VCENTER;
    setLayoutPending();
}

void CTextView::setHCenter(bool center) {
    m_style &= center ? ~(STYLE_LEFT | STYLE_RIGHT) : ~(0x08 | STYLE_RIGHT);
    setLayoutPending();
}

void CTextView::setFontSize(int size) {
    m_fontSize = size;
    setLayoutPending();
}

void CTextView::setFontStyle(eFontStyle style) {
    m_fontStyle = style;
    setLayoutPending();
}

void CTextView::setTextColor(const SColorf& color) {
    m_color = color;
    setLayoutPending();
}

void CTextView::setTextColor(int r, int g, int b, int a) {
    const float inv = 1.0f / 255.0f;
    setTextColor(SColorf(static_cast<float>(r) * inv, static_cast<float>(g) * inv, static_cast<float>(b) * inv,
                         static_cast<float>(a) * inv));
}

void CTextView::setTextColor(int rgb) { setTextColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255); }

void CTextView::set2ndColor(int start, int rgb) {
    m_secondStart = start;
    m_secondColor = fromRgb(rgb);
    setLayoutPending();
}

void CTextView::setPadding(int left, int right, int top, int bottom) {
    m_padLeft = left;
    m_padRight = right;
    m_padTop = top;
    m_padBottom = bottom;
}

void CTextView::setPadding(eViewPadding which, unsigned value) {
    const int v = static_cast<int>(value);
    switch (which) {
    case PADDING_LEFT: m_padLeft = v; break;
    case PADDING_RIGHT: m_padRight = v; break;
    case PADDING_TOP: m_padTop = v; break;
    case PADDING_BOTTOM: m_padBottom = v; break;
    default: break;
    }
    setLayoutPending();
}

int CTextView::getPadding(eViewPadding which) const {
    switch (which) {
    case PADDING_LEFT: return m_padLeft;
    case PADDING_RIGHT: return m_padRight;
    case PADDING_TOP: return m_padTop;
    case PADDING_BOTTOM: return m_padBottom;
    default: return 0;
    }
}

void CTextView::setLineSpacing(int spacing) {
    m_lineSpacing = spacing;
    setLayoutPending();
}

void CTextView::setMaxLines(int maxLines) {
    m_maxLines = maxLines;
    setLayoutPending();
}

void CTextView::setAlpha(float alpha) {
    // Without a texture the alpha stays at the 0 set in the constructor, so callers that fade a
    // whole tree cannot make the view's own quad appear.
    if (m_pTexture) CViewBase::setAlpha(alpha);
}

// ---- line breaking ------------------------------------------------------------------

std::string CTextView::AutoEllipsis(const std::string& text, int width) const {
    return AutoEllipsis(text, width, CImageFont::getAsciiFontWidth(m_fontSize, m_fontStyle),
                        CImageFont::getChineseFontWidth(m_fontSize, m_fontStyle));
}

std::string CTextView::AutoEllipsis(const std::string& text, int width, int w1, int w2) {
    // A width of 0 or less means no limit; sprit() passes -1 for a wrap-content view to get this.
    if (width <= 0 || w1 == 0 || w2 == 0) return text;
    const int dots = 3 * w1;
    int s = 0;
    gbk::Walker walk(text);
    gbk::Char c;
    while (walk.next(c)) {
        const int w = charWidth(c, w1, w2);
        // Room for the dots is reserved with each character taken. With narrow glyphs of 6 and
        // width 40, "ABCDEFGH" stops after three letters, as 18 + 6 + 18 is 42; the whole text
        // needs 48, so the result is "ABC..." at 36.
        if (s + w + dots <= width) {
            s += w;
            continue;
        }
        // The rest, this character included, may still fit without the dots.
        int rest = w;
        // The walker has already moved past c, so this one starts at the character after it and
        // c's own width is the starting value of rest.
        gbk::Walker after(text.data() + walk.pos(), text.size() - walk.pos());
        gbk::Char a;
        while (after.next(a)) rest += charWidth(a, w1, w2);
        if (s + rest <= width) return text;
        // The cut is at the start of a character, so a two-byte one is not split. If not even the
        // first character fits beside the dots, the result is the dots alone.
        return text.substr(0, c.pos) + "...";
    }
    return text;
}

std::vector<std::string> CTextView::splitLines(const std::string& text, int style, bool wrapWidth, int available,
                                               int maxLines, int w1, int w2) {
    std::vector<std::string> lines;
    // Single line wins when both line styles are set.
    if (style & STYLE_SINGLE_LINE) {
        // A plain byte search is enough, because in GBK the second byte of a character is at least
        // 0x40 and cannot be a newline.
        const size_t nl = text.find('\n');
        const std::string first = nl == std::string::npos || nl == 0 ? text : text.substr(0, nl);
        lines.push_back(AutoEllipsis(first, available, w1, w2));
        return lines;
    }
    if (!(style & STYLE_MULTI_LINE)) return lines;

    if (wrapWidth) {
        // Cut at the newlines only; a limit of 0 shows nothing.
        if (maxLines == 0) return lines;
        size_t at = 0;
        // A negative limit means no limit. Lines beyond a positive limit are dropped without dots,
        // since there is no width to shorten them to.
        while (maxLines < 0 || static_cast<int>(lines.size()) < maxLines) {
            const size_t nl = text.find('\n', at);
            if (nl == std::string::npos) {
                // A newline at the very end adds no empty line, while one in the middle does:
                // "A\n\nB" gives "A", an empty line and "B".
                if (at < text.size()) lines.push_back(text.substr(at));
                break;
            }
            lines.push_back(text.substr(at, nl - at));
            at = nl + 1;
        }
        return lines;
    }

    std::string line;
    int lineWidth = 0;
    int lineNumber = 1;
    bool stoppedAtLimit = false;
    size_t restAt = 0;
    gbk::Walker walk(text);
    gbk::Char c;
    size_t pos = 0;
    for (;;) {
        // The last permitted line is not filled character by character; the rest of the text goes
        // to AutoEllipsis() instead. With narrow glyphs of 6, 30 available and a limit of 2,
        // "ABCDEFGHIJKL" gives "ABCDE" and "FG...". In this branch a limit of 0 or less means no
        // limit.
        if (maxLines > 0 && lineNumber >= maxLines) {
            // When the text ended with the newline just read, nothing is left and no further line
            // is added.
            stoppedAtLimit = pos < text.size();
            restAt = pos;
            break;
        }
        if (!walk.next(c)) break;
        pos = walk.pos();
        const bool newline = c.hi == '\n';
        const int w = charWidth(c, w1, w2);
        if (!newline && lineWidth + w <= available) {
            line.append(text, c.pos, c.length);
            lineWidth += w;
            continue;
        }
        // A character wider than a whole line can never be placed: stop there.
        if (!newline && line.empty()) break;
        // Reached by a newline or by a character that did not fit. An empty line is stored only
        // for a newline, which keeps blank lines in the text.
        lines.push_back(line);
        line.clear();
        lineWidth = 0;
        ++lineNumber;
        if (!newline) {
            // The character that did not fit starts the next line.
            if (maxLines > 0 && lineNumber >= maxLines) {
                stoppedAtLimit = true;
                // Uses c.pos and not pos, which is already past this character; otherwise the last
                // line would lose its first character.
                restAt = c.pos;
                break;
            }
            line.append(text, c.pos, c.length);
            lineWidth = w;
            // The carried character may be too wide even for a line of its own: with 8 available,
            // a narrow 6 fits but a wide 12 does not. Clearing the line keeps it from being stored
            // after the loop.
            if (lineWidth > available) {
                line.clear();
                break;
            }
        }
    }
    if (stoppedAtLimit) {
        // The rest up to its next newline, shortened, is the last line.
        std::string rest = text.substr(restAt);
        const size_t nl = rest.find('\n');
        if (nl != std::string::npos) rest.resize(nl);
        lines.push_back(AutoEllipsis(rest, available, w1, w2));
    } else if (!line.empty()) {
        // Stores the line still being filled when the text ran out; it is empty after a final
        // newline, which therefore adds nothing.
        lines.push_back(line);
    }
    return lines;
}

void CTextView::sprit() {
    if (!(m_style & (STYLE_SINGLE_LINE | STYLE_MULTI_LINE))) return;
    const int w1 = CImageFont::getAsciiFontWidth(m_fontSize, m_fontStyle);
    const int w2 = CImageFont::getChineseFontWidth(m_fontSize, m_fontStyle);
    // A wrap-content view gets its width from its lines, so breaking by that width would be
    // circular; only newlines break the text then.
    const bool wrap = m_pLayoutParams && m_pLayoutParams->m_width == CUILayoutParams::WRAP_CONTENT;
    const int available = wrap ? -1 : getWidth() - m_padLeft - m_padRight;
    m_lines = splitLines(m_text, m_style, wrap, available, m_maxLines, w1, w2);
}

// ---- placing the lines -----------------------------------------------------------------

void CTextView::prepareViews() {
    const int count = static_cast<int>(m_lines.size());
    int y = m_padTop;
    if (m_style & STYLE_VCENTER) {
        int total = CImageFont::getChineseFontHeight(m_fontSize, m_fontStyle) * count;
        if (count > 1) total += (count - 1) * m_lineSpacing;
        const int height = getHeight();
        // Three lines of height 14 with spacing 2 take 46, so in a height of 100 the first starts
        // at 27. This replaces the top padding; a block that does not fit keeps starting at the
        // padding.
        if (total < height) y = (height - total) / 2;
    }
    // A new view is made only after the walk has run out of children, so whenever this list is
    // filled there are no leftover lines to hide.
    std::vector<CImageFont*> made;
    CView* next = firstChildView();
    for (int i = 0; i < count; ++i) {
        if (i > 0) y += m_lineSpacing;
        CImageFont* line = nullptr;
        // Children that are not font views are passed over and left as they are.
        while (next && !line) {
            line = dynamic_cast<CImageFont*>(next);
            next = next->nextSiblingView();
        }
        if (line) {
            // The view may have been hidden by an earlier layout with fewer lines.
            line->setVisible(true);
        } else {
            line = new CImageFont();
            made.push_back(line);
        }
        line->setAsciiFontSize(m_fontSize);
        line->setAsciiFontStyle(m_fontStyle);
        line->setChineseFontSize(m_fontSize);
        line->setChineseFontStyle(m_fontStyle);
        line->setText(m_lines[static_cast<size_t>(i)], m_color);
        // A reused line keeps its text; new colours must still reach it.
        line->setTextColor(m_color);
        // The second colour is set on each line, even to none, because a reused view may still
        // hold the start from an earlier layout.
        if (i == 0) line->set2ndColor(m_secondStart, m_secondColor);
        else if (m_secondStart <= 0xFFFE) line->set2ndColor(0, m_secondColor);
        else line->set2ndColor(kNoSecondColor, line->get2ndColor());

        CUIRelativeLayoutParams* lp = line->getLayoutParams();
        // Alignment rules from the previous style would otherwise stay on a reused view.
        lp->clearRules();
        int left = 0, right = 0;
        if (m_style & STYLE_LEFT) {
            left = m_padLeft;
        } else if ((m_style & STYLE_VCENTER) && count > 1 && i > 0) {
            left = m_padLeft;
        } else if (m_style & STYLE_RIGHT) {
            lp->addRule(RULE_PARENT_RIGHT, this);
            right = m_padRight;
        } else {
            lp->addRule(RULE_CENTER_HORIZONTAL, this);
        }
        // The top margin carries the running position. With top padding 4, line height 14 and
        // spacing 2, the lines start at 4, 20 and 36.
        lp->setMargin(left, y, right, 0);
        y += line->getHeight();
    }
    for (CImageFont* line : made) addChild(line, 0, 0, false);
    // Lines left over from a longer text.
    for (; next; next = next->nextSiblingView())
        if (dynamic_cast<CImageFont*>(next)) next->setVisible(false);
}

void CTextView::requestLayout(bool force) {
    // The order matters: the lines must exist before views are matched to them, and the views must
    // have their text and margins before CView lays them out.
    sprit();
    prepareViews();
    CView::requestLayout(force);
}

int CTextView::getContentWidth() {
    // The widest shown line plus the paddings. A line's left margin is the left
    // padding itself, and hidden lines still hold an older, longer text.
    CView* child = firstChildView();
    if (!child) return CViewBase::getContentWidth() + m_padLeft + m_padRight;
    int widest = 0;
    for (; child; child = child->nextSiblingView()) {
        // With all lines hidden, the width comes down to the two paddings.
        if (!child->isVisible()) continue;
        const CUIRelativeLayoutParams* lp = child->getLayoutParams();
        widest = std::max(widest, (lp ? lp->m_x : 0) + child->getWidth());
    }
    return widest + m_padLeft + m_padRight;
}

int CTextView::getContentHeight() {
    CView* child = firstChildView();
    if (!child) return CViewBase::getContentHeight();
    int height = m_padTop;
    bool first = true;
    for (; child; child = child->nextSiblingView()) {
        if (!child->isVisible()) continue;
        // Spacing is added between visible lines only, so n of them add it n - 1 times.
        if (!first) height += m_lineSpacing;
        first = false;
        const CUIRelativeLayoutParams* lp = child->getLayoutParams();
        height += (lp ? lp->m_y : 0) + child->getHeight();
    }
    return height;
}

} // namespace GEngine
