/*
 * Builds and fills one row of a message list. onCreate makes the views that the cell's kind needs
 * and places them by the cell's size at that moment; updateCell then writes a message into those
 * views and can be called again with another one. Both branch on the kind fixed at construction,
 * so a view used in a branch of updateCell is one that onCreate made. A kind that is neither a
 * photo kind nor MESS_SYS gets the dynamics layout.
 */
#include "FzClient/messFrame/NewsListCell.h"

#include "FzClient/data/BaseMess.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/CTextFormat.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

// Full-width brackets (GBK) around the sender and the time.
const char kOpen[] = "\xA1\xBE";
const char kClose[] = "\xA1\xBF";

constexpr unsigned kDynRedType = 99;
constexpr unsigned kDynBlueType = 98;

// Rules that share an anchor can be joined with | in one call; a rule against a second anchor
// needs a further addRule from the caller.
void placeAt(CView* view, int w, int h, int rules, CView* anchor, int left, int top) {
    view->setSize(w, h);
    if (CUIRelativeLayoutParams* lp = view->getLayoutParams()) {
        lp->addRule(rules, anchor);
        lp->m_leftMargin = left;
        lp->m_topMargin = top;
    }
}

} // namespace

NewsListCell::NewsListCell(int kind) : m_nKind(kind) { setId(kCellViewId); }

CTextView* NewsListCell::CreateMessText(int id, int maxLines) {
    CTextView* text = new CTextView(maxLines);
    if (id != -1) text->setId(id);
    text->setAlpha(0.0f);
    text->setFontSize(11);
    text->setTextColor(kTextColour);
    text->setFontStyle(FONT_STYLE_NORMAL);
    return text;
}

bool NewsListCell::withPhoto() const { return m_nKind == MESS_BRD || m_nKind == MESS_PRV || m_nKind == MESS_NEWS; }

void NewsListCell::onCreate() {
    const int w = getWidth();
    const int h = getHeight();
    if (withPhoto()) {
        m_pPhoto = new CView();
        m_pPhoto->setAlpha(1.0f);
        placeAt(m_pPhoto, 48, 48, RULE_CENTER_VERTICAL | RULE_PARENT_LEFT, this, 5, 0);
        addStaticChild(m_pPhoto);

        m_pHeader = CreateMessText(-1, 1);
        // The width leaves out 63: the photo's left margin 5, its width 48 and the gap of 10. For
        // h = 60 the top margin is 6, level with the top of the centred photo.
        placeAt(m_pHeader, w - 63, 16, RULE_RIGHT_OF, m_pPhoto, 10, (h - 48) / 2);
        if (CUIRelativeLayoutParams* lp = m_pHeader->getLayoutParams()) lp->addRule(RULE_PARENT_TOP, this);
        m_pHeader->setTextColor(kHeaderColour);
        addStaticChild(m_pHeader);

        m_pContent = CreateMessText(-1, 2);
        m_pContent->setTextViewStyle(6);
        placeAt(m_pContent, w - 63, 32, RULE_BELOW, m_pHeader, 10, 2);
        if (CUIRelativeLayoutParams* lp = m_pContent->getLayoutParams()) lp->addRule(RULE_RIGHT_OF, m_pPhoto);
        m_pContent->setTextColor(kContentColour);
        addStaticChild(m_pContent);
    } else if (m_nKind == MESS_SYS) {
        m_pContent = CreateMessText(-1, 2);
        m_pContent->setTextViewStyle(34);
        m_pContent->setTextColor(kContentColour);
        addStaticChild(m_pContent);
    } else {
        m_pTime = CreateMessText(-1, 1);
        // The time line ends at the cell's middle: for h = 40 it starts at 4 and is 16 high, and
        // the text follows 1 below it.
        placeAt(m_pTime, w, 16, RULE_PARENT_TOP | RULE_PARENT_LEFT, this, 5, h / 2 - 16);
        m_pTime->setTextColor(kHeaderFilledColour);
        addStaticChild(m_pTime);

        m_pContent = CreateMessText(-1, 1);
        placeAt(m_pContent, w - 13, 16, RULE_BELOW, m_pTime, 12, 1);
        if (CUIRelativeLayoutParams* lp = m_pContent->getLayoutParams()) lp->addRule(RULE_PARENT_LEFT, this);
        m_pContent->setTextColor(kContentColour);
        addStaticChild(m_pContent);
    }
}

void NewsListCell::updateCell(const BaseMess& message) {
    // Before onCreate there is no content view, and the call is dropped.
    if (!m_pContent) return;
    m_pContent->setTextColor(kContentColour);
    const std::string when = utc2str(message.Time.c_str());
    if (withPhoto()) {
        const auto* user = dynamic_cast<const tag_user_mess*>(&message);
        // A message that is not a tag_user_mess still gets its header, with an empty name between
        // the brackets, and the photo view is left as it was.
        const std::string sender = user ? user->strName : std::string();
        m_pHeader->setText(CTextFormat::format("%s %s%s%s", when, kOpen, sender, kClose));
        m_pHeader->setTextColor(kHeaderFilledColour);
        if (user && m_pPhoto) m_pPhoto->setTextureId(static_cast<int>(user->uPhotoID), std::string());
        m_pContent->setText(message.strMsg);
    } else if (m_nKind == MESS_SYS) {
        m_pContent->setText(CTextFormat::format("%s%s%s\n   %s", kOpen, when, kClose, message.strMsg));
        m_pContent->setTextColor(kSystemColour);
    } else {
        if (const auto* dyn = dynamic_cast<const tag_dyn_mess*>(&message)) {
            // Other sub-types keep the colour set at the top, so a cell filled again does not stay
            // red or blue from its last message.
            if (dyn->Type == kDynRedType)
                m_pContent->setTextColor(kDynRedColour);
            else if (dyn->Type == kDynBlueType)
                m_pContent->setTextColor(kDynBlueColour);
        }
        m_pContent->setText(message.strMsg);
        if (m_pTime) m_pTime->setText(when);
    }
}

} // namespace GEngine
