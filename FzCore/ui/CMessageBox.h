#pragma once
#include <string>

#include "FzCore/ui/CMessageBoxBase.h"

namespace GEngine {

class CButton;
class CStatic;
class CTextView;
class CUIMouseListener;
class ITexture;

// The game-wide modal message box: a title, a text of up to four lines and one or
// two buttons along the bottom. The button listeners decide what a tap does (they
// hide the box through the UI manager); a listener may replace itself or the other
// one while it runs (a box button that opens the next box).
class CMessageBox : public CMessageBoxBase {
public:
    // Styles: which buttons the box has.
    enum {
        STYLE_POSITIVE = 1,
        STYLE_NEGATIVE = 16,
        STYLE_BOTH = 17,
    };

    explicit CMessageBox(unsigned style);
    ~CMessageBox() override;

    CNode* Copy() override;
    void onCreate() override;
    // The two-button places follow the box's width at every layout.
    void requestLayout(bool withBrothers) override;

    void setTitle(const std::string& title) override;
    void setContent(const std::string& content) override;
    // The button owns the listener; null removes it.
    void setPositiveButton(CUIMouseListener* listener) override;
    void setNegativeButton(CUIMouseListener* listener);
    void setBtnOkTexture(ITexture* normal, ITexture* pressed, bool overlay);
    void setBtnCancelTexture(ITexture* normal, ITexture* pressed, bool overlay);

    unsigned getStyle() const { return m_style; }
    CStatic* getTitleView() const { return m_pTitle; }
    CTextView* getContentView() const { return m_pContent; }
    CButton* getPositiveButton() const { return m_pPositive; }
    CButton* getNegativeButton() const { return m_pNegative; }

private:
    void placeButtons();
    void rebind();

    unsigned m_style;
    CStatic* m_pTitle;
    CTextView* m_pContent;
    CButton* m_pPositive;
    CButton* m_pNegative;
};

} // namespace GEngine
