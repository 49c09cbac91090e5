#pragma once
#include <cstdint>

#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CTextView;

// The advert dialog (view id 37): the first of the server's adverts, with a link
// to the promotion page when the advert has an address. Closing it discards the
// advert it showed, so the next showing of the main screen shows the next one.
// Made once, hidden between showings. Under the game lock.
class CAdvertizeDialog : public CFrame {
public:
    static constexpr int kViewId = 37;
    // The view ids of its buttons.
    enum : int { ID_LINK = 301, ID_CLOSE = 302 };
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 200;
    enum : int { TEX_LINK = 2100074 };
    // The return code by which the shell opens the promotion page.
    static constexpr int kPromotionCode = 14;
    // Where the two buttons sit from the dialog's edges when both show.
    static constexpr int kButtonSide = 64;

    CAdvertizeDialog();
    ~CAdvertizeDialog() override;

    void onCreate() override;
    int onEvent(int type, CView* sender, int x, int y) override;

    void showDialog();
    // The first advert's title and text; nothing without adverts.
    void updateDialog();
    // The link shows with an address, the close button moves to the middle without.
    void Relayout();
    // Discards the advert shown, then hides.
    void hidenDialog();

    CTextView* getTitle() const { return m_pTitle; }
    CTextView* getText() const { return m_pText; }
    CButton* getLinkButton() const { return m_pLink; }
    CButton* getCloseButton() const { return m_pClose; }

private:
    CTextView* m_pTitle;
    CTextView* m_pText;
    CButton* m_pLink;
    CButton* m_pClose;
    // The advert on show: a reply may replace the list while it shows.
    bool m_bShowing = false;
    uint32_t m_shownId = 0;
    bool m_bWithLink = false;
};

} // namespace GEngine
