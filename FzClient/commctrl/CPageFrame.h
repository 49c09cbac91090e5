#pragma once
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CButton;
class CStatic;
class PageEventDelegate;

enum e_page_btn_type {
    PAGE_BTN_NEXT = 0,
    PAGE_BTN_PREV = 1,
};

// The page bar of a list or table: a next button at the top, the "page/pages"
// text in the middle and a previous button at the bottom, 32 pixels wide.
class CPageFrame : public CFrame {
public:
    static constexpr int kNextTextureId = 8068;
    static constexpr int kPrevTextureId = 8067;

    CPageFrame();
    ~CPageFrame() override;

    CNode* Copy() override;
    void onCreate() override;

    // Owned. Only the first delegate is taken; a later one is deleted at once (the
    // call hands it over either way).
    void setPageDelegate(PageEventDelegate* delegate);
    PageEventDelegate* getPageDelegate() const { return m_pDelegate; }
    // A non-null text becomes the page text.
    void setPageText(const char* text);

    // A tap on a button: the delegate's next or previous event.
    void didPageButton(e_page_btn_type type);

    CButton* getNextButton() const { return m_pNext; }
    CButton* getPrevButton() const { return m_pPrev; }
    CStatic* getPageText() const { return m_pText; }

private:
    CButton* m_pNext;
    CButton* m_pPrev;
    CStatic* m_pText;
    PageEventDelegate* m_pDelegate;
};

// The mouse listener of a page-bar button: a click asks the bar's delegate for
// the next or previous page.
class PagetBtnListener : public CUIMouseListener {
public:
    PagetBtnListener(CPageFrame* bar, e_page_btn_type type) : m_pBar(bar), m_type(type) {}

    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    CPageFrame* m_pBar; // the bar that owns the button
    e_page_btn_type m_type;
};

} // namespace GEngine
