#pragma once
#include <string>

#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CTextView;

// One place on a ring of six around a centre: a kind's or goods' icon, its colour
// mark at the icon's top right and a count text at its bottom right. What a met
// or an unmet place looks like is the subclass's.
class RingCell : public CFrame {
public:
    static constexpr int kSize = 40;
    static constexpr int kMarkSize = 20;
    static constexpr int kTextHeight = 20;
    static constexpr int kFontSize = 10;
    static constexpr int kTextStyle = 49;

    RingCell();

    void onCreate() override;

    // Stores the four values and redraws: icon 0 hidden, colour 0 no mark, empty
    // text hidden.
    void updateCell(unsigned iconId, unsigned colour, const std::string& text, bool met);
    // Back to nothing shown.
    void uiStateReset();

    unsigned getIconId() const { return m_iconId; }
    unsigned getColour() const { return m_colour; }
    const std::string& getCellText() const { return m_text; }
    bool isMet() const { return m_bMet; }
    CView* getIcon() const { return m_pIcon; }
    CView* getColourMark() const { return m_pMark; }
    CTextView* getTextView() const { return m_pText; }

protected:
    // The look of the met flag, after the icon, mark and text are drawn.
    virtual void showMet(bool met) = 0;

private:
    void redraw();

    CView* m_pIcon;
    CView* m_pMark;
    CTextView* m_pText;
    unsigned m_iconId = 0;
    unsigned m_colour = 0;
    std::string m_text;
    bool m_bMet = false;
};

} // namespace GEngine
